#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pellomar {

// One character read from the front of UTF-8 text, and how many bytes it took; 0 bytes where
// the text there is not UTF-8. A surrogate's three bytes read as its code: the Windows layer
// writes a surrogate without its partner so (WTF-8), as NTFS allows one in a name.
struct Utf8Character {
    char32_t code = 0;
    std::size_t length = 0;
};
Utf8Character firstUtf8Character(std::string_view text);

// The code's UTF-8 bytes, a surrogate's too.
void appendUtf8(std::string& text, char32_t code);

}  // namespace pellomar
