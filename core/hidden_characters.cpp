#include "core/hidden_characters.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/hidden_characters_table.h"

namespace pellomar {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The character that begins `text` and its length in bytes; length 0 when the bytes there are
// not UTF-8. A surrogate's three bytes are taken as its code: the Windows layer writes a
// surrogate without its partner so (WTF-8), a name NTFS allows.
std::pair<char32_t, std::size_t> decodeFirst(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t character = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
    } else {
        return {0, 0};
    }
    if (text.size() < length) {
        return {0, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(byte(i))) {
            return {0, 0};
        }
        character = (character << 6) | (byte(i) & 0x3F);
    }
    const bool overlong =
        (length == 3 && character < 0x800) || (length == 4 && character < 0x10000);
    if (overlong || character > 0x10FFFF) {
        return {0, 0};
    }
    return {character, length};
}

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
    return range != ranges.end() && range->first <= character;
}

std::vector<TextRun> hiddenCharacterRuns(std::string_view text, std::u32string_view alsoHidden) {
    std::vector<TextRun> runs;
    std::size_t shownFrom = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto [character, length] = decodeFirst(text.substr(at));
        const bool hidden = length > 0 && (isSurrogate(character) || isHiddenCharacter(character) ||
                                           alsoHidden.find(character) != alsoHidden.npos);
        if (length > 0 && !hidden) {
            at += length;
            continue;
        }
        if (at > shownFrom) {
            runs.push_back({text.substr(shownFrom, at - shownFrom)});
        }
        if (hidden) {
            runs.push_back({text.substr(at, length), RunKind::Hidden, character});
        } else {
            runs.push_back({text.substr(at, 1), RunKind::NotUtf8});
        }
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
