/*
 * Cuts UTF-8 text into runs, so that what a reader would not see can be told from what can be
 * shown as it stands. One pass decodes a character at a time and lets shown text grow until a
 * hidden character or a bad byte ends it. The yes-or-no question is answered from the same runs,
 * so the two cannot disagree. Runs are views into the caller's text, which must outlive them.
 */
#include "core/hidden_characters.h"

#include <algorithm>
#include <string>

#include "core/hidden_characters_table.h"
#include "core/utf8.h"

namespace pellomar {

namespace {

// No font draws a lone surrogate.
bool isSurrogate(char32_t character) {
    return character >= 0xD800 && character <= 0xDFFF;
}

}  // namespace

bool isHiddenCharacter(char32_t character) {
    const auto& ranges = generated::hiddenCharacterRanges;
    // The first range that ends at or after the character holds it, if any does.
    const auto range =
        std::lower_bound(ranges.begin(), ranges.end(), character,
                         [](const generated::CodeRange& r, char32_t c) { return r.second < c; });
    // A character in a gap finds the next range, which starts beyond it.
    return range != ranges.end() && range->first <= character;
}

std::vector<TextRun> hiddenCharacterRuns(std::string_view text, std::u32string_view alsoHidden) {
    std::vector<TextRun> runs;
    std::size_t shownFrom = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto [character, length] = firstUtf8Character(text.substr(at));
        const bool hidden = length > 0 && (isSurrogate(character) || isHiddenCharacter(character) ||
                                           alsoHidden.find(character) != alsoHidden.npos);
        if (length > 0 && !hidden) {
            at += length;
            continue;
        }
        // Shown text goes out first, keeping the order; two hidden characters in a row leave no
        // empty run between them.
        if (at > shownFrom) {
            runs.push_back({text.substr(shownFrom, at - shownFrom)});
        }
        if (hidden) {
            runs.push_back({text.substr(at, length), RunKind::Hidden, character});
        } else {
            runs.push_back({text.substr(at, 1), RunKind::NotUtf8});
        }
        // A length of 0 still moves on one byte, or the loop would never end.
        at += std::max<std::size_t>(length, 1);
        shownFrom = at;
    }
    if (at > shownFrom) {
        runs.push_back({text.substr(shownFrom, at - shownFrom)});
    }
    return runs;
}

bool holdsHiddenCharacters(std::string_view text, std::u32string_view alsoHidden) {
    const std::vector<TextRun> runs = hiddenCharacterRuns(text, alsoHidden);
    return std::any_of(runs.begin(), runs.end(),
                       [](const TextRun& run) { return run.kind != RunKind::Shown; });
}

}  // namespace pellomar
