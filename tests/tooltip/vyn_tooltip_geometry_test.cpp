// Where the tooltip panel goes and when it moves: the placement table, the bubble's bounds, the
// half-point threshold and the choice of screen.
#include "tooltip/vyn_tooltip_geometry.h"

#include <gtest/gtest.h>

namespace rivurazi::ui {
namespace {

using namespace tooltip_geometry;

// A bubble of 117 × 27 makes a panel of 149 × 59.
constexpr Size kBubble{117, 27};
const Rect kScreen(0, 0, 1440, 875);  // usable: x 4…1436, y 4…871

struct PlacementCase {
    const char* name;
    Rect anchor;
    Rect visible;
    bool preferBelow;
    double x;
    double y;
};

TEST(VynTooltipGeometry, PlacesThePanelByTheTable) {
    const PlacementCase cases[] = {
        // Centred on the anchor, the bubble's top 8 points under it.
        {"below when it fits", Rect(600, 400, 80, 20), kScreen, true, 565.5, 349},
        // No room under the anchor: the bubble's bottom edge 40 points over it.
        {"above near the bottom edge", Rect(600, 30, 80, 20), kScreen, true, 565.5, 74},
        {"above when asked", Rect(600, 400, 80, 20), kScreen, false, 565.5, 444},
        {"below when above has no room", Rect(600, 840, 80, 20), kScreen, false, 565.5, 789},
        // Neither side fits a screen 92 points tall: kept on it, clamped to the usable bottom.
        {"clamped when neither fits", Rect(100, 30, 80, 40), Rect(0, 0, 400, 100), true, 65.5, 4},
        // A screen lower than the panel: the panel ends at the usable top.
        {"pushed up to the usable top", Rect(100, 10, 80, 20), Rect(0, 0, 400, 50), true, 65.5, -13},
        {"pushed in from the right edge", Rect(1400, 400, 30, 20), kScreen, true, 1287, 349},
        {"pushed in from the left edge", Rect(0, 400, 20, 20), kScreen, true, 4, 349},
        // Wider than the room: the left edge wins over the right one.
        {"left edge wins", Rect(80, 400, 20, 20), Rect(0, 0, 100, 875), true, 4, 349},
        {"on a second screen", Rect(2000, 500, 40, 20), Rect(1440, 0, 1280, 800), true, 1945.5, 449},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect frame = panelFrame(c.anchor, kBubble, c.visible, c.preferBelow);
        EXPECT_DOUBLE_EQ(frame.x, c.x);
        EXPECT_DOUBLE_EQ(frame.y, c.y);
        EXPECT_DOUBLE_EQ(frame.width, 149);
        EXPECT_DOUBLE_EQ(frame.height, 59);
    }
}

TEST(VynTooltipGeometry, BubbleIsTheTextPaddedWithinItsBounds) {
    struct Case {
        Size text;
        double lineHeight;
        Size bubble;
    };
    const Case cases[] = {
        {{100.3, 13.2}, 14.5, {117, 26.5}},  // rounded up to whole points, then padded
        {{100.3, 13.2}, 13, {117, 26}},      // the measured height wins over a shorter line
        {{3, 13}, 15, {32, 27}},             // never narrower than 32
        {{244, 45}, 15, {260, 57}},          // never wider than 260
    };
    for (const auto& c : cases) {
        const Size size = bubbleSize(c.text, c.lineHeight);
        EXPECT_DOUBLE_EQ(size.width, c.bubble.width) << c.text.width;
        EXPECT_DOUBLE_EQ(size.height, c.bubble.height) << c.text.height;
    }
}

TEST(VynTooltipGeometry, RectChangesOnlyBeyondHalfAPoint) {
    const Rect placed(100, 100, 80, 20);
    struct Case {
        const char* name;
        std::optional<Rect> old;
        Rect now;
        bool changed;
    };
    const Case cases[] = {
        {"first placement", std::nullopt, placed, true},
        {"first placement of nothing", std::nullopt, Rect(100, 100, 0, 20), false},
        {"after an empty one", Rect(0, 0, 0, 0), placed, true},
        {"jitter of 0.3", placed, Rect(100.3, 99.7, 80, 20), false},
        {"exactly half a point", placed, Rect(100.5, 100, 80, 20), false},
        {"moved 0.6", placed, Rect(100.6, 100, 80, 20), true},
        {"grew 0.6 about its centre", placed, Rect(99.7, 100, 80.6, 20), true},
        {"taller by 1", placed, Rect(100, 99.5, 80, 21), true},
        {"gone empty", placed, Rect(100, 100, 80, 0), false},
    };
    for (const auto& c : cases) EXPECT_EQ(rectChanged(c.old, c.now), c.changed) << c.name;
}

TEST(VynTooltipGeometry, VisibleFrameComesFromTheAnchorsScreenElseTheWindowsElseTheFirst) {
    const Screen left{Rect(0, 0, 1440, 900), Rect(0, 70, 1440, 805)};
    const Screen right{Rect(1440, 0, 1280, 800), Rect(1440, 0, 1280, 775)};
    const std::vector<Screen> both{left, right};
    const Rect onRight(2000, 400, 40, 20);
    const Rect offScreen(5000, 5000, 40, 20);
    const Rect windowMostlyRight(1300, 300, 600, 400);

    EXPECT_EQ(screenVisibleFrame(both, std::nullopt, onRight), right.visibleFrame);
    EXPECT_EQ(screenVisibleFrame(both, windowMostlyRight, offScreen), right.visibleFrame);
    EXPECT_EQ(screenVisibleFrame(both, Rect(9000, 9000, 10, 10), offScreen), left.visibleFrame);
    EXPECT_EQ(screenVisibleFrame(both, std::nullopt, offScreen), left.visibleFrame);
    EXPECT_EQ(screenVisibleFrame({}, windowMostlyRight, onRight), Rect());
}

}  // namespace
}  // namespace rivurazi::ui
