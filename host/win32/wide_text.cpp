#include "host/win32/wide_text.h"

#include <algorithm>
#include <utility>

namespace pellomar {

// A Windows name is any sequence of UTF-16 units, and NTFS allows a surrogate without its
// partner. Converted with WideCharToMultiByte such a unit becomes U+FFFD, and then names
// another file. Here a lone surrogate is written as the three bytes UTF-8 would give its code
// (the WTF-8 form), and read back as the same unit, so every name survives the round trip.

namespace {

bool isLeadSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isTrailSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendUtf8(std::string& utf8, char32_t code) {
    const auto byte = [&](char32_t value) { utf8 += static_cast<char>(value); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

void appendUtf16(std::wstring& wide, char32_t code) {
    if (code < 0x10000) {
        wide += static_cast<wchar_t>(code);
    } else {
        code -= 0x10000;
        wide += static_cast<wchar_t>(0xD800 + (code >> 10));
        wide += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
    }
}

// The code that begins `text` and its length in bytes; U+FFFD and one byte where the bytes are
// not UTF-8 (nothing the Windows layer writes).
std::pair<char32_t, std::size_t> decodeFirst(std::string_view text) {
    constexpr std::pair<char32_t, std::size_t> invalid{0xFFFD, 1};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return invalid;
    }
    if (text.size() < length) {
        return invalid;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return invalid;
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF) {
        return invalid;
    }
    return {code, length};
}

}  // namespace

std::wstring toWide(std::string_view utf8) {
    std::wstring wide;
    wide.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [code, length] = decodeFirst(utf8.substr(at));
        appendUtf16(wide, code);
        at += length;
    }
    return wide;
}

std::string toUtf8(std::wstring_view wide) {
    std::string utf8;
    utf8.reserve(wide.size());
    for (std::size_t at = 0; at < wide.size(); ++at) {
        const auto unit = static_cast<char32_t>(wide[at]);
        if (isLeadSurrogate(unit) && at + 1 < wide.size() &&
            isTrailSurrogate(static_cast<char32_t>(wide[at + 1]))) {
            const auto trail = static_cast<char32_t>(wide[++at]);
            appendUtf8(utf8, 0x10000 + ((unit - 0xD800) << 10) + (trail - 0xDC00));
        } else {
            appendUtf8(utf8, unit);
        }
    }
    return utf8;
}

std::wstring windowText(HWND window) {
    // One more than the length, for the NUL that GetWindowTextW writes: "abc" gets 4 characters
    // and is cut back to 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}

}  // namespace pellomar
