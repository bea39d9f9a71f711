/*
 * Checks which characters count as hidden and how a text is cut around them. The first test holds
 * isHiddenCharacter to a table of single characters. The second sends one mixed string through
 * hiddenCharacterRuns and reads the runs back in order, then asks holdsHiddenCharacters for the
 * plain yes or no. Callers can pass further characters to be treated as hidden.
 */
#include "core/hidden_characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellomar {
namespace {

// Several rows are chosen as neighbours that must differ: U+2800 is hidden but U+2801 right after
// it is not, and U+034F is hidden though U+0301, also a combining mark, is not.
TEST(HiddenCharactersTest, AreThoseNoReaderCanSeeOrTellFromABlank) {
    struct Row {
        const char* name;
        char32_t character;
        bool hidden;
    };
    const std::vector<Row> rows{
        {"a control", U'\x1B', true},
        {"a C1 control", U'\u0085', true},
        {"the right-to-left override", U'\u202E', true},
        {"a first strong isolate", U'\u2068', true},
        {"the zero width space", U'\u200B', true},
        {"the byte order mark", U'\uFEFF', true},
        {"the combining grapheme joiner", U'\u034F', true},
        {"a variation selector", U'\uFE00', true},
        {"the emoji presentation selector", U'\uFE0F', true},
        {"a Mongolian free variation selector", U'\u180B', true},
        {"the Mongolian vowel separator", U'\u180E', true},
        {"a Khmer inherent vowel", U'\u17B4', true},
        {"a Hangul filler", U'\u3164', true},
        {"the no-break space", U'\u00A0', true},
        {"the ogham space mark", U'\u1680', true},
        {"an em space", U'\u2003', true},
        {"the narrow no-break space", U'\u202F', true},
        {"the ideographic space", U'\u3000', true},
        {"the braille blank", U'\u2800', true},
        {"the Khitan filler, which most fonts draw as nothing", U'\U00016FE4', true},
        {"a tag character", U'\U000E0041', true},
        {"a supplementary variation selector", U'\U000E0100', true},
        {"the blank between arguments", U' ', false},
        {"a letter", U'a', false},
        {"an accented letter", U'\u00E9', false},
        {"a combining acute accent", U'\u0301', false},
        {"a Hebrew letter", U'\u05D0', false},
        {"a braille dot", U'\u2801', false},
        {"an emoji", U'\U0001F642', false},
        {"a right single quotation mark", U'\u2019', false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(isHiddenCharacter(row.character), row.hidden) << row.name;
    }
}

TEST(HiddenCharactersTest, TextIsCutIntoShownRunsHiddenCharactersAndStrayBytes) {
    // Cuts into "in", U+034F, ".pdf", the byte FF, U+2019 and "x", which makes six runs. A hex
    // escape swallows every hex digit after it, so a letter from a to f must not directly follow
    // \xff here.
    const std::string text = "in\u034F.pdf\xff\u2019x";
    const std::vector<TextRun> runs = hiddenCharacterRuns(text, U"\u2019");
    // An assertion that stops the test, since the lines below index up to runs[5].
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "in");
    EXPECT_EQ(runs[1].kind, RunKind::Hidden);
    EXPECT_EQ(runs[1].character, U'\u034F');
    EXPECT_EQ(runs[2].text, ".pdf");
    EXPECT_EQ(runs[3].kind, RunKind::NotUtf8);
    EXPECT_EQ(runs[3].text, "\xff");
    EXPECT_EQ(runs[4].character, U'\u2019');
    EXPECT_EQ(runs[5].kind, RunKind::Shown);
    // E9 opens a multi-byte sequence in UTF-8 and nothing follows it, so a stray byte alone makes
    // the answer true.
    EXPECT_TRUE(holdsHiddenCharacters("caf\xe9"));
    EXPECT_FALSE(holdsHiddenCharacters("it\u2019s"));
    EXPECT_TRUE(holdsHiddenCharacters("it\u2019s", U"\u2019"));
}

}  // namespace
}  // namespace pellomar
