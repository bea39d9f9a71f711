#pragma once

namespace pellomar {

// What a command box tells of its screen and of itself, in its pixels.
struct CommandBoxRoom {
    int workAreaWidth;
    int workAreaHeight;
    int besideText;         // the box's width beyond its text: frame and margins
    int aboveAndBelowText;  // its height beyond its text: frame, margins and the row of OK
    int scrollBarWidth;
    int lineHeight;
    int leastWidth;  // the text's width where two thirds of the screen leave less
    int usualWidth;  // the text's width at the least where there is room: a box's usual width
};

// The command line as the box lays it out: the width its widest line takes when laid out within
// `width`, and the height of its lines as last laid out.
class CommandTextLayout {
  public:
    virtual ~CommandTextLayout() = default;
    virtual int widthWithin(int width) = 0;
    virtual int heightOfLines() const = 0;
};

struct TextSize {
    int width;
    int height;
    bool operator==(const TextSize&) const = default;
};

// The size of the text in the command box: as wide as its widest line needs, within two thirds
// of the work area and no narrower than a box usually is; as high as its lines, within two thirds
// of the work area, then scrolled. The text is left laid out at its width.
TextSize commandTextSize(const CommandBoxRoom& room, CommandTextLayout& text);

}  // namespace pellomar
