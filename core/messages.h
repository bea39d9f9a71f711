#pragma once

namespace pellomar {

// The two captions every report carries; a box without a caption shows the program's title.
inline constexpr const char* errorCaption = "PellomarTester Error";
inline constexpr const char* messageCaption = "PellomarTester Message";

}  // namespace pellomar
