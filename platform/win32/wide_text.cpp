#include "platform/win32/wide_text.h"

#include <algorithm>

#include "core/utf8.h"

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

void appendUtf16(std::wstring& wide, char32_t code) {
    if (code < 0x10000) {
        wide += static_cast<wchar_t>(code);
    } else {
        code -= 0x10000;
        wide += static_cast<wchar_t>(0xD800 + (code >> 10));
        wide += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
    }
}

}  // namespace

std::wstring toWide(std::string_view utf8) {
    std::wstring wide;
    wide.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        // Bytes that are not UTF-8 (nothing the Windows layer writes) become U+FFFD.
        const Utf8Character character = firstUtf8Character(utf8.substr(at));
        appendUtf16(wide, character.length > 0 ? character.code : 0xFFFD);
        at += character.length > 0 ? character.length : 1;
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
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}

}  // namespace pellomar
