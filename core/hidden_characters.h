#pragma once

#include <string_view>
#include <vector>

namespace pellomar {

// Characters a reader cannot see or tell from a blank: the default-ignorable ones, controls and
// format characters (bidi controls, zero-width ones), every blank outside ASCII, the braille
// blank, the Khitan filler. The table is generated from the Unicode data
// (core/hidden_characters_table.py).
bool isHiddenCharacter(char32_t character);

// What a run of text is: shown as it is, one hidden character, or one byte that is not UTF-8
// (which no text can show).
enum class RunKind { Shown, Hidden, NotUtf8 };

// UTF-8 text cut into runs of shown text, single hidden characters and single bytes that are not
// UTF-8, in order. A surrogate's three bytes (a Windows name's lone surrogate) are one hidden
// character. `alsoHidden` adds characters that must not pass unseen where the text stands
// (those that read as the quote around it).
struct TextRun {
    std::string_view text;
    RunKind kind = RunKind::Shown;
    char32_t character = 0;  // the hidden character
};
std::vector<TextRun> hiddenCharacterRuns(std::string_view text,
                                         std::u32string_view alsoHidden = {});

// True when the text cannot be shown as it is: it holds a hidden character or a byte that is
// not UTF-8.
bool holdsHiddenCharacters(std::string_view text, std::u32string_view alsoHidden = {});

}  // namespace pellomar
