#pragma once

#include <string_view>
#include <vector>

namespace pellomar {

// Characters that show as nothing, break the line or move the text around them: controls, format
// characters (bidi controls, zero-width ones), line and paragraph separators, fillers that
// render blank.
bool isHiddenCharacter(char32_t character);

// UTF-8 text cut into runs of shown text and single hidden characters, in order. Bytes that are
// not UTF-8 stay in the shown runs as they are.
struct TextRun {
    std::string_view text;
    bool hidden = false;
    char32_t character = 0;  // the hidden character
};
std::vector<TextRun> hiddenCharacterRuns(std::string_view text);

bool holdsHiddenCharacters(std::string_view text);

}  // namespace pellomar
