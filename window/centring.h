#pragma once

#include <algorithm>

#include "window/layout_scale.h"

namespace pellomar {

// Where a window of the size given, its frame included, stands when it first shows: centred on
// the work area. One larger than the work area keeps its top-left corner on it, and so its title
// bar, by which the user moves it.
constexpr PixelRect centredOnWorkArea(const PixelRect& workArea, int width, int height) {
    return {workArea.left + std::max(0, (workArea.width - width) / 2),
            workArea.top + std::max(0, (workArea.height - height) / 2), width, height};
}

}  // namespace pellomar
