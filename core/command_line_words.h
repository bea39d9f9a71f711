#pragma once

#include <string_view>
#include <vector>

#include "core/conventions.h"

namespace pellomar {

// The program and each argument of a shown command line, as their pieces of its text: the text
// cut at each blank that stands outside quotes by the platform's own reading (single quotes,
// \ and $'...' on Linux; the C runtime's double quotes on Windows). A box lays each piece out
// on its own, so no right-to-left name moves across another.
std::vector<std::string_view> shownWords(std::string_view shownText, Platform platform);

}  // namespace pellomar
