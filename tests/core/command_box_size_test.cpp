// How large the command box's text is: its lines laid out by the core's own line breaking, each
// character eight pixels wide.
#include "core/command_box_size.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/command_text_lines.h"

namespace pellomar {
namespace {

constexpr int lineHeight = 16;

// One object plays both parts: as the layout it breaks the text for a given width, and it hands
// itself to the line breaking as the measure of each run. Every byte counts as a character, so
// test texts must be ASCII.
class EightPixelText final : public CommandTextLayout, public TextMeasure {
  public:
    explicit EightPixelText(std::string text) : text_(std::move(text)) {
        // Spans leave the blanks out: "ab cd" gives {0, 2} and {3, 5}. The last word finds no
        // blank, so min turns npos into the text's end, and the step past it ends the loop.
        for (std::size_t from = 0; from < text_.size();) {
            const std::size_t to = std::min(text_.find(' ', from), text_.size());
            words_.push_back({from, to});
            from = to + 1;
        }
    }

    // Keeps the lines it broke, since heightOfLines counts those of the latest call; before the
    // first call that height is 0.
    int widthWithin(int width) override {
        lines_ = commandTextLines(words_, width, *this);
        double widest = 0;
        for (const TextLine& line : lines_) {
            widest = std::max(widest, line.right());
        }
        return static_cast<int>(std::ceil(widest));
    }
    int heightOfLines() const override { return static_cast<int>(lines_.size()) * lineHeight; }

    double widthOf(TextSpan run) override { return 8.0 * static_cast<double>(run.to - run.from); }
    std::size_t characterEnd(std::size_t at) override { return at + 1; }
    bool isPathSeparator(std::size_t at) override { return text_[at] == '\\'; }
    bool isBlank(std::size_t at) override { return text_[at] == ' '; }
    double blankWidth() override { return 8.0; }

  private:
    std::string text_;
    std::vector<TextSpan> words_;
    std::vector<TextLine> lines_;
};

// N words of nine letters, 72 pixels each, a blank of 8 between.
std::string words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i == 0 ? "" : " ") + std::string("abcdefghi");
    }
    return text;
}

TEST(CommandBoxSizeTest, AsWideAsTheWidestLineWithinTwoThirdsOfTheScreenThenScrolled) {
    // Two thirds of 1200 x 900 less the box's own parts leave 780 x 540 for the text.
    const CommandBoxRoom screen{1200, 900, 20, 60, 16, lineHeight, 100, 300};
    // Two thirds less the box's parts leave 180 x 20 here. At 22 characters a line, 50 break into
    // 22, 22 and 6: 48 high, more than those 20.
    const CommandBoxRoom small{300, 120, 20, 60, 16, lineHeight, 100, 300};
    struct Row {
        const char* name;
        CommandBoxRoom room;
        std::string text;
        TextSize size;
    };
    // Nine words take 9 * 80 - 8 = 712 and a tenth would need 792, over 780, so 20 words make
    // three lines. 400 words make 45 lines, 720 high against 540; the 764 left beside the scroll
    // bar still hold nine words.
    const std::vector<Row> rows{
        {"a short line is as wide as a box usually is", screen, "pellomar -f in.fdf", {300, 16}},
        {"a longer line takes its own width", screen, std::string(50, 'x'), {400, 16}},
        {"lines wider than two thirds of the screen wrap within them, as wide as their widest",
         screen,
         words(20),
         {712, 48}},
        {"lines higher than two thirds of the screen scroll, laid out beside the scroll bar",
         screen,
         words(400),
         {712 + 16, 540}},
        {"a small screen still leaves the least width and three lines",
         small,
         std::string(50, 'x'),
         {180, 48}},
    };
    for (const Row& row : rows) {
        EightPixelText text(row.text);
        EXPECT_EQ(commandTextSize(row.room, text), row.size) << row.name;
    }
}

}  // namespace
}  // namespace pellomar
