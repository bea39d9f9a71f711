#include "core/hidden_characters.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pellomar {

namespace {

using Range = std::pair<char32_t, char32_t>;

// General categories Cc, Cf, Zl and Zp, and the default-ignorable characters outside them that
// are not combining marks.
constexpr std::array hiddenRanges{
    Range{0x0000, 0x001F},   Range{0x007F, 0x009F},   Range{0x00AD, 0x00AD},
    Range{0x0600, 0x0605},   Range{0x061C, 0x061C},   Range{0x06DD, 0x06DD},
    Range{0x070F, 0x070F},   Range{0x0890, 0x0891},   Range{0x08E2, 0x08E2},
    Range{0x115F, 0x1160},   Range{0x180E, 0x180E},   Range{0x200B, 0x200F},
    Range{0x2028, 0x202E},   Range{0x2060, 0x206F},   Range{0x3164, 0x3164},
    Range{0xFEFF, 0xFEFF},   Range{0xFFA0, 0xFFA0},   Range{0xFFF0, 0xFFFB},
    Range{0x110BD, 0x110BD}, Range{0x110CD, 0x110CD}, Range{0x13430, 0x1343F},
    Range{0x1BCA0, 0x1BCA3}, Range{0x1D173, 0x1D17A}, Range{0xE0000, 0xE0FFF},
};

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The character that begins `text` and its length in bytes; length 0 when the bytes there are
// not UTF-8.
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
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (overlong || surrogate || character > 0x10FFFF) {
        return {0, 0};
    }
    return {character, length};
}

}  // namespace

bool isHiddenCharacter(char32_t character) {
    return std::any_of(hiddenRanges.begin(), hiddenRanges.end(), [&](const Range& range) {
        return character >= range.first && character <= range.second;
    });
}

std::vector<TextRun> hiddenCharacterRuns(std::string_view text) {
    std::vector<TextRun> runs;
    std::size_t shownFrom = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto [character, length] = decodeFirst(text.substr(at));
        if (length == 0 || !isHiddenCharacter(character)) {
            at += std::max<std::size_t>(length, 1);
            continue;
        }
        if (at > shownFrom) {
            runs.push_back({text.substr(shownFrom, at - shownFrom)});
        }
        runs.push_back({text.substr(at, length), true, character});
        at += length;
        shownFrom = at;
    }
    if (at > shownFrom) {
        runs.push_back({text.substr(shownFrom, at - shownFrom)});
    }
    return runs;
}

bool holdsHiddenCharacters(std::string_view text) {
    const std::vector<TextRun> runs = hiddenCharacterRuns(text);
    return std::any_of(runs.begin(), runs.end(), [](const TextRun& run) { return run.hidden; });
}

}  // namespace pellomar
