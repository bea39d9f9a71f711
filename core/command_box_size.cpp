#include "core/command_box_size.h"

#include <algorithm>

namespace pellomar {

TextSize commandTextSize(const CommandBoxRoom& room, CommandTextLayout& text) {
    const int widest = std::max(room.workAreaWidth * 2 / 3 - room.besideText, room.leastWidth);
    const int highest =
        std::max(room.workAreaHeight * 2 / 3 - room.aboveAndBelowText, 3 * room.lineHeight);
    // Laid out beside a scroll bar first: lines that scroll are long, and laid out once; lines
    // that do not are short, and laid out again without it.
    int width = text.widthWithin(widest - room.scrollBarWidth) + room.scrollBarWidth;
    if (text.heightOfLines() <= highest) {
        width = text.widthWithin(widest);
    }
    return {std::max(width, std::min(room.usualWidth, widest)),
            std::min(text.heightOfLines(), highest)};
}

}  // namespace pellomar
