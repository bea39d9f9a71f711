/*
 * Checks the arithmetic that turns the control table, measured in twips, into pixels. A font's
 * measure gives a scale for each axis through fontScale, widenedForCaptions may then enlarge the
 * horizontal one, and pixelsOf and clientPixelsOf apply the result to a control. A captions
 * callback stands in for real text measuring, so no window or font is needed. The last tests cover
 * a window wider than the layout, where the extra pixels are shared out by
 * stretchedClientPixelsOf.
 */
#include "window/layout_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pellomar {
namespace {

// Every caption fits, whatever the scale: the metrics alone decide.
double fitsAnywhere(const Control&) {
    return 0.0;
}

TEST(LayoutScaleTest, TheFontTheLayoutWasDrawnForGivesFifteenTwipsAPixel) {
    const LayoutScale scale = widenedForCaptions(fontScale(layoutFont), fitsAnywhere);
    struct Row {
        const char* name;
        PixelRect inParent;
        PixelRect inClient;
    };
    // The two rectangles differ just for controls inside the frame, whose table position counts
    // from the frame's corner: optPage1 at 16, 16 in a frame at 552, 32 stands at 568, 48 in the
    // client area.
    const std::vector<Row> rows{
        {"Title", {8, 16, 151, 37}, {8, 16, 151, 37}},
        {"txtInput0", {176, 24, 217, 33}, {176, 24, 217, 33}},
        {"cmdExecute", {432, 136, 105, 41}, {432, 136, 105, 41}},
        {"frmStampOptions", {552, 32, 193, 233}, {552, 32, 193, 233}},
        {"optPage1", {16, 16, 137, 41}, {568, 48, 137, 41}},
        {"optNoStamp", {16, 208, 81, 17}, {568, 240, 81, 17}},
        {"chkProgress", {280, 280, 153, 25}, {280, 280, 153, 25}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(pixelsOf(*findControl(row.name), scale), row.inParent) << row.name;
        EXPECT_EQ(clientPixelsOf(*findControl(row.name), scale), row.inClient) << row.name;
    }
    EXPECT_EQ(clientWidthPixels(scale), 797);
    EXPECT_EQ(clientHeightPixels(scale), 326);
    EXPECT_EQ(titlePixelHeight(scale), 32);  // 24 pt at 96 DPI
    for (const Control& control : controls()) {
        // Multiplying back by 15 must give the table's number exactly, which proves that no
        // control's size is rounded at this scale.
        EXPECT_EQ(pixelsOf(control, scale).width * 15, control.width) << control.name;
        EXPECT_EQ(pixelsOf(control, scale).height * 15, control.height) << control.name;
    }
}

TEST(LayoutScaleTest, ALargerFontOrAHigherDpiGrowsEverythingInProportion) {
    struct Row {
        const char* name;
        FontMeasure font;
        double across;
        double down;
    };
    // The factors are the font's measures divided by the layout font's 323 and 13: 646 / 323 and
    // 26 / 13 both give 2. The third row changes the width alone, which shows that the axes are
    // scaled independently.
    const std::vector<Row> rows{
        {"the layout font at 192 DPI", {646.0, 26.0}, 2.0, 2.0},
        {"the layout font at 144 DPI", {484.5, 19.5}, 1.5, 1.5},
        {"a wider font of the same height", {387.6, 13.0}, 1.2, 1.0},
        {"DejaVu Sans 9 pt at 96 DPI", {385.0, 13.97}, 385.0 / 323.0, 13.97 / 13.0},
    };
    const LayoutScale layout = fontScale(layoutFont);
    for (const Row& row : rows) {
        const LayoutScale scale = widenedForCaptions(fontScale(row.font), fitsAnywhere);
        EXPECT_NEAR(scale.x, layout.x * row.across, 1e-12) << row.name;
        EXPECT_NEAR(scale.y, layout.y * row.down, 1e-12) << row.name;
        for (const Control& control : controls()) {
            const PixelRect place = pixelsOf(control, scale);
            // At the layout's own font these are whole pixels, so the scaled place can differ from
            // the exact product by its own rounding alone, half a pixel at most. The tiny addition
            // absorbs floating-point error.
            const PixelRect original = pixelsOf(control, layout);
            EXPECT_NEAR(place.left, original.left * row.across, 0.5 + 1e-9) << row.name;
            EXPECT_NEAR(place.width, original.width * row.across, 0.5 + 1e-9) << row.name;
            EXPECT_NEAR(place.top, original.top * row.down, 0.5 + 1e-9) << row.name;
            EXPECT_NEAR(place.height, original.height * row.down, 0.5 + 1e-9) << row.name;
        }
        EXPECT_NEAR(titlePixelHeight(scale), 32 * row.down, 0.5 + 1e-9) << row.name;
    }
}

TEST(LayoutScaleTest, ACaptionThatKeepsOneLineWidensTheLayoutUntilItFits) {
    const LayoutScale metrics = fontScale(layoutFont);
    struct Row {
        const char* name;
        const char* control;
        double captionWidth;  // pixels, with what the control draws beside it
        double across;        // the scale that results, against the metrics' own
    };
    // The factor is the caption's width, rounded up to a whole pixel, over the control's width at
    // the metrics' scale. For Label1, 121.5 becomes 122 and the control is 81 wide, so the whole
    // layout grows by 122 / 81. A caption that fits leaves the factor at 1.
    const std::vector<Row> rows{
        {"a button's caption that fits", "cmdExecute", 105.0, 1.0},
        {"a button's caption a pixel too wide", "cmdExecute", 106.0, 106.0 / 105.0},
        {"a fraction of a pixel counts as a whole one", "cmdExecute", 105.2, 106.0 / 105.0},
        {"the frame's caption", "frmStampOptions", 386.0, 2.0},
        {"a check box's caption", "chkLog", 194.0, 2.0},
        {"a label's caption", "Label1", 121.5, 122.0 / 81.0},
        {"the title's caption", "Title", 302.0, 2.0},
        {"an option's caption wraps instead", "optPage1", 1000.0, 1.0},
    };
    for (const Row& row : rows) {
        const std::string wide = row.control;
        // One control at a time reports a wide caption and the others report zero, so the
        // resulting scale can be put down to that control alone.
        const LayoutScale scale = widenedForCaptions(metrics, [&](const Control& control) {
            return control.name == wide ? row.captionWidth : 0.0;
        });
        EXPECT_NEAR(scale.x / metrics.x, row.across, 1e-12) << row.name;
        EXPECT_EQ(scale.y, metrics.y) << row.name << ": only the width grows";
        // The ratio alone would not show that rounding the control to whole pixels still leaves
        // enough room, so the final width is checked too. The wrapping option button is left out,
        // as its 1000 pixels are not meant to fit.
        if (captionKeepsOneLine(*findControl(row.control))) {
            EXPECT_GE(pixelsOf(*findControl(row.control), scale).width, std::ceil(row.captionWidth))
                << row.name;
        }
    }
}

TEST(LayoutScaleTest, EveryCaptionKeepsOneLineButTheOptionButtonsAndNoTextBoxHasOne) {
    for (const Control& control : controls()) {
        const bool wraps = control.kind == ControlKind::OptionButton;
        const bool captionless = control.kind == ControlKind::TextBox;
        EXPECT_EQ(captionKeepsOneLine(control), !wraps && !captionless) << control.name;
    }
}

TEST(LayoutScaleTest, WideningStretchesThePathFieldsAndMovesWhatStandsRightOfThem) {
    const LayoutScale scale = fontScale(layoutFont);
    constexpr int extra = 200;
    enum class Change { Stays, Widens, Moves };
    struct Row {
        const char* name;
        Change change;
    };
    const std::vector<Row> rows{
        {"Title", Change::Stays},           {"Label1", Change::Stays},
        {"txtInput0", Change::Widens},      {"txtInput1", Change::Widens},
        {"txtInput4", Change::Widens},      {"cmdDir0", Change::Moves},
        {"cmdDir4", Change::Moves},         {"cmdExecute", Change::Moves},
        {"frmStampOptions", Change::Moves}, {"optNoStamp", Change::Moves},
        {"chkLog", Change::Stays},          {"chkProgress", Change::Stays},
        {"cmdOpenLog", Change::Moves},
    };
    for (const Row& row : rows) {
        const Control& control = *findControl(row.name);
        // The expected place starts from the unstretched one, so a row states just what the extra
        // width does: a path field keeps its left edge and grows, while what stands to its right
        // keeps its size and moves by the full amount.
        PixelRect expected = clientPixelsOf(control, scale);
        if (row.change == Change::Widens) {
            expected.width += extra;
        } else if (row.change == Change::Moves) {
            expected.left += extra;
        }
        EXPECT_EQ(stretchedClientPixelsOf(control, scale, extra), expected) << row.name;
        EXPECT_EQ(stretchedClientPixelsOf(control, scale, 0), clientPixelsOf(control, scale))
            << row.name << ": nothing changes at the layout's own width";
        EXPECT_EQ(stretchedClientPixelsOf(control, scale, -50), clientPixelsOf(control, scale))
            << row.name << ": a narrower window never shrinks the layout";
    }
}

TEST(LayoutScaleTest, AWidenedLayoutKeepsTheGapsBesideTheFieldsAndTheRightMargin) {
    const LayoutScale scale = fontScale(layoutFont);
    // The gap runs from the right edge of the first control to the left edge of the second. A
    // field that widens and a button that moves by the same number of pixels leave it unchanged.
    const auto gapAfter = [&](const char* left, const char* right, int extra) {
        const PixelRect a = stretchedClientPixelsOf(*findControl(left), scale, extra);
        const PixelRect b = stretchedClientPixelsOf(*findControl(right), scale, extra);
        return b.left - (a.left + a.width);
    };
    // Without extra width the margin is 797 - (552 + 193) = 52 pixels. With 57 more, the client
    // area is 854 wide and the frame ends at 802, which is 52 again.
    const auto rightMargin = [&](int extra) {
        const PixelRect frame =
            stretchedClientPixelsOf(*findControl("frmStampOptions"), scale, extra);
        return clientWidthPixels(scale) + extra - (frame.left + frame.width);
    };
    for (const int extra : {1, 57, 640}) {
        EXPECT_EQ(gapAfter("txtInput1", "cmdDir1", extra), gapAfter("txtInput1", "cmdDir1", 0))
            << extra;
        EXPECT_EQ(gapAfter("cmdDir1", "cmdOpen", extra), gapAfter("cmdDir1", "cmdOpen", 0))
            << extra;
        EXPECT_EQ(rightMargin(extra), rightMargin(0)) << extra;
    }
}

}  // namespace
}  // namespace pellomar
