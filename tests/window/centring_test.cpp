/*
 * Runs one table of work areas and window sizes through centredOnWorkArea and compares the whole
 * rectangle, so position and size are checked together.
 */
#include "window/centring.h"

#include <gtest/gtest.h>

#include <vector>

namespace pellomar {
namespace {

TEST(CentringTest, TheWindowStandsCentredOnTheWorkAreaItsTitleBarOnIt) {
    struct Row {
        const char* name;
        PixelRect workArea;
        int width;
        int height;
        PixelRect place;
    };
    // Half the spare room goes before the window, rounded down: (1280 - 813) / 2 is 233.5 and
    // gives 233. The work area's own corner is then added, as in 64 + 201 = 265. A window larger
    // than the area has negative spare room; there the area's edge is used, so 1200 on 1024 gives
    // 0, not -88.
    const std::vector<Row> rows{
        {"the layout on a 1280 x 1024 screen", {0, 0, 1280, 1024}, 813, 365, {233, 329, 813, 365}},
        {"a work area below a panel and right of a dock",
         {64, 32, 1216, 992},
         813,
         365,
         {265, 345, 813, 365}},
        {"a second screen left of the first",
         {-1920, 0, 1920, 1080},
         800,
         400,
         {-1360, 340, 800, 400}},
        {"an odd pixel left over goes right and below",
         {0, 0, 1025, 769},
         800,
         400,
         {112, 184, 800, 400}},
        {"exactly the work area", {0, 0, 1024, 768}, 1024, 768, {0, 0, 1024, 768}},
        {"wider than the work area: its left edge on it",
         {0, 32, 1024, 736},
         1200,
         400,
         {0, 200, 1200, 400}},
        {"taller than the work area: its title bar on it",
         {0, 32, 1024, 736},
         800,
         900,
         {112, 32, 800, 900}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(centredOnWorkArea(row.workArea, row.width, row.height), row.place) << row.name;
    }
}

}  // namespace
}  // namespace pellomar
