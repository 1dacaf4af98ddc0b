/*
 * Checks how a fill, a frame size and a Dock side turn into the corner radius, gradient axis and
 * colour stops of the plate. The axis cases run as a parameterised test, one per row, while the
 * radius and the stops are tested on their own. Shape is judged from the frame before the side is
 * looked at, so a side that contradicts the frame still has a defined result.
 */
#include "overlay/plate_appearance.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/color_text.h"

namespace rivurazi {
namespace {

using O = DockOrientation;

const Color kDock = Color::srgb(0.1, 0.2, 0.3, 0.9);
const Color kLine = Color::srgb(0.9, 0.8, 0.7, 0.9);
// Defined after the two colours it reads, because constants in one file are initialised in order.
const Color kMid = color_text::halfway(kDock, kLine);

Fill fill(bool sharp, double midpoint, bool alongDock = false) {
    return Fill{kDock, kLine, midpoint, sharp, alongDock};
}

// Where the start colour sits for every shape, side and direction; the side only matters for a
// tall plate filled across.
struct AxisCase {
    // Becomes the suffix of the generated test name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    Size frame;
    O side;
    bool alongDock;
    // Both points are fractions of the frame, 0 to 1 on each axis, not screen points.
    Point start;
    Point end;
};

class PlateAxisTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(PlateAxisTest, StartAndEndPointsFollowShapeSideAndDirection) {
    const auto& c = GetParam();
    const auto look = plateAppearance(fill(true, 0.8, c.alongDock), c.frame, c.side);
    EXPECT_EQ(look.startPoint, c.start);
    EXPECT_EQ(look.endPoint, c.end);
}

// A frame is tall only when its height exceeds its width: 64 × 800 is, 70 × 70 is not. Filled
// across, a tall plate starts at x = 1 on the left side and at x = 0 on any other.
INSTANTIATE_TEST_SUITE_P(
    AllShapes, PlateAxisTest,
    ::testing::Values(
        AxisCase{"bottomAlong", {1000, 70}, O::bottom, true, {0, 0.5}, {1, 0.5}},
        AxisCase{"bottomAcross", {1000, 70}, O::bottom, false, {0.5, 1}, {0.5, 0}},
        AxisCase{"wideFrameIgnoresASide", {1000, 70}, O::left, false, {0.5, 1}, {0.5, 0}},
        AxisCase{"squareCountsAsBottom", {70, 70}, O::right, false, {0.5, 1}, {0.5, 0}},
        AxisCase{"leftAlong", {64, 800}, O::left, true, {0.5, 1}, {0.5, 0}},
        AxisCase{"rightAlong", {64, 800}, O::right, true, {0.5, 1}, {0.5, 0}},
        AxisCase{"leftAcrossFacesTheScreen", {64, 800}, O::left, false, {1, 0.5}, {0, 0.5}},
        AxisCase{"rightAcrossFacesTheScreen", {64, 800}, O::right, false, {0, 0.5}, {1, 0.5}},
        AxisCase{"tallFrameNamedBottomCountsAsRight", {64, 800}, O::bottom, false, {0, 0.5}, {1, 0.5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlateAppearance, CornerRadiusIsThirteenFiftySeventhsOfTheShortSide) {
    // The short side is 70, and 70 × 13 / 57 gives the value below; 64 is the short side of the
    // tall plate.
    EXPECT_NEAR(plateAppearance(fill(true, 1), {1000, 70}, O::bottom).cornerRadius, 15.964912280701753,
                1e-12);
    EXPECT_NEAR(plateAppearance(fill(true, 1), {64, 800}, O::left).cornerRadius, 14.596491228070176, 1e-12);
    EXPECT_DOUBLE_EQ(plateAppearance(fill(true, 1), {57, 57}, O::bottom).cornerRadius, 13.0);
    // An empty frame must give a radius of zero.
    EXPECT_DOUBLE_EQ(plateAppearance(fill(true, 1), {0, 0}, O::bottom).cornerRadius, 0.0);
}

// Sharp fills are two bands meeting at the midpoint; soft ones blend through the half-way colour.
// A midpoint outside 0…1 (a style written from outside) is drawn at the nearer end.
TEST(PlateAppearance, StopsForSharpAndSoftFills) {
    struct Case {
        const char* name;
        Fill fill;
        std::vector<Color> colors;
        std::vector<double> locations;
    };
    // Colours and locations pair up by index. The sharp fill names 0.8 twice, so the change there
    // has no width. A midpoint of 1.5 gives the same stops as 1, and -0.25 those of 0.
    const Case cases[] = {
        {"sharp", fill(true, 0.8), {kDock, kDock, kLine, kLine}, {0, 0.8, 0.8, 1}},
        {"sharpSolid", fill(true, 1), {kDock, kDock, kLine, kLine}, {0, 1, 1, 1}},
        {"soft", fill(false, 0.8), {kDock, kMid, kLine}, {0, 0.8, 1}},
        {"midpointAboveOne", fill(true, 1.5), {kDock, kDock, kLine, kLine}, {0, 1, 1, 1}},
        {"midpointBelowZero", fill(false, -0.25), {kDock, kMid, kLine}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto look = plateAppearance(c.fill, {1000, 70}, O::bottom);
        EXPECT_EQ(look.colors, c.colors);
        EXPECT_EQ(look.locations, c.locations);
    }
}

}  // namespace
}  // namespace rivurazi
