// How a shown command line is cut into the lines of a box: between arguments, an over-long one
// after a path separator, anywhere only where a line holds none, never at a quoted blank.
#include "core/command_text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command_line_words.h"

namespace pellomar {
namespace {

// Each character one unit wide, "W" two, blanks one; "~" joins the character before it, as a
// combining mark does; "/" parts a path.
class UnitMeasure final : public TextMeasure {
  public:
    explicit UnitMeasure(std::string text) : text_(std::move(text)) {}

    // Spans are offsets into the whole command text, not into one word, so the measure must be
    // built from the same string the words were cut from.
    double widthOf(TextSpan run) override {
        double width = 0;
        for (std::size_t i = run.from; i < run.to; ++i) {
            width += text_[i] == 'W' ? 2 : text_[i] == '~' ? 0 : 1;
        }
        return width;
    }
    // Returns the end of the character together with its marks: in "ae~", starting at 1 gives 3. A
    // cut at any other offset would part a letter from its mark.
    std::size_t characterEnd(std::size_t at) override {
        std::size_t end = at + 1;
        while (end < text_.size() && text_[end] == '~') {
            ++end;
        }
        return end;
    }
    bool isPathSeparator(std::size_t at) override { return text_[at] == '/'; }
    bool isBlank(std::size_t at) override { return text_[at] == ' '; }
    double blankWidth() override { return 1; }

  private:
    std::string text_;
};

// The lines as the text they show, one string each, pieces joined by "|".
std::vector<std::string> linesOf(const std::string& text, double width) {
    std::vector<TextSpan> words;
    for (const std::string_view word : shownWords(text, Platform::Linux)) {
        // The words are views into text, so subtracting the pointers gives each word's offset.
        const auto from = static_cast<std::size_t>(word.data() - text.data());
        words.push_back({from, from + word.size()});
    }
    UnitMeasure measure(text);
    std::vector<std::string> shown;
    for (const TextLine& line : commandTextLines(words, width, measure)) {
        std::string pieces;
        // Starting at -1 lets the first piece begin at 0, while each later one must leave at least
        // one blank after the piece before it.
        double right = -1;
        for (const LinePiece& piece : line.pieces) {
            EXPECT_GE(piece.left, right + 1) << "pieces overlap in " << text;
            right = piece.left + piece.width;
            pieces += (pieces.empty() ? "" : "|") +
                      text.substr(piece.span.from, piece.span.to - piece.span.from);
        }
        // A single character wider than the box has nowhere to be cut, so it alone may stick out,
        // like "W" in a box of width 1.
        const bool oneCharacter =
            line.pieces.size() == 1 &&
            measure.characterEnd(line.pieces[0].span.from) == line.pieces[0].span.to;
        EXPECT_TRUE(line.right() <= width || oneCharacter)
            << "a line wider than the box: " << pieces;
        shown.push_back(pieces);
    }
    return shown;
}

struct Row {
    const char* name;
    std::string text;
    double width;
    std::vector<std::string> lines;
};

class CommandTextLinesTest : public testing::TestWithParam<Row> {};

TEST_P(CommandTextLinesTest, CutsTheLineWhereItMay) {
    EXPECT_EQ(linesOf(GetParam().text, GetParam().width), GetParam().lines);
}

// The first row needs exactly 22 units, so a line as wide as the box still fits. In the row with
// 'aaa bbb ccc' and width 5, the first piece is only 'aa: taking the third "a" would put the cut
// right before the quoted blank, and taking the blank too would put it right after. The same rule
// ends the next piece at "a bb", though "a bbb" would fit.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandTextLinesTest,
    testing::Values(
        Row{"OneLineWhenItFits", "/t/p -o out.pdf in.pdf", 22, {"/t/p|-o|out.pdf|in.pdf"}},
        Row{"BetweenArgumentsOnly", "/t/p -o out.pdf in.pdf", 12, {"/t/p|-o", "out.pdf", "in.pdf"}},
        Row{"NeverAtAQuotedBlank", "/t/p '/t/my tools/a' b", 15, {"/t/p", "'/t/my tools/a'", "b"}},
        Row{"ALongArgumentAfterItsSeparators",
            "-o /tt/uuu/vvvvvv/w.pdf x",
            8,
            {"-o", "/tt/uuu/", "vvvvvv/", "w.pdf|x"}},
        Row{"ALongPartBetweenSeparatorsAnywhere",
            "-o /a/xxxxxxxxxxxx/b",
            6,
            {"-o", "/a/", "xxxxxx", "xxxxxx", "/b"}},
        Row{"NoSeparatorAnywhere", "p xxxxxxxxxx", 4, {"p", "xxxx", "xxxx", "xx"}},
        Row{"AQuotedBlankInsideALongArgumentIsNoBreak",
            "p 'aaa bbb ccc'",
            5,
            {"p", "'aa", "a bb", "b ccc", "'"}},
        Row{"ACombiningMarkStaysWithItsLetter", "p ae~e~e~e~", 2, {"p", "ae~", "e~e~", "e~"}},
        Row{"ACharacterWiderThanTheLineStillShows", "p WW", 1, {"p", "W", "W"}},
        Row{"TheWideCharacterThatWouldOverflowMovesOn", "p aWWa", 3, {"p", "aW", "Wa"}}),
    [](const testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pellomar
