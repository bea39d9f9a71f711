#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar::fuzzing {

// The fuzz input as texts separated by NUL bytes: NUL cannot occur in an argument or a field,
// so it is the one byte free to serve as the separator. Two NULs in a row give an empty text.
inline std::vector<std::string> textsSeparatedByNul(std::string_view input) {
    std::vector<std::string> texts;
    std::size_t start = 0;
    for (std::size_t end = input.find('\0'); end != std::string_view::npos;
         end = input.find('\0', start)) {
        texts.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    texts.emplace_back(input.substr(start));
    return texts;
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A finding: says what broke, then aborts so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", what.c_str());
    std::abort();
}

inline std::string shown(const std::vector<std::string>& list) {
    std::string text = "[";
    for (const auto& item : list) {
        text += (text.size() > 1 ? ", <" : "<") + item + ">";
    }
    return text + "]";
}

}  // namespace pellomar::fuzzing
