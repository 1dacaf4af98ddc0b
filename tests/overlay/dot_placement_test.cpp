/*
 * Checks where placeDot puts a dot for each Dock side, shape and distance, using worked examples
 * whose numbers can be redone by hand. Two positions frame each result: near, where the dot
 * touches the icon, and rim, where it touches the plate's outer edge, each half the dot's
 * thickness inwards. The distance picks a point between them, and that point is clamped if it
 * falls outside.
 */
#include "overlay/dot_placement.h"

#include <gtest/gtest.h>

#include <string>

#include "overlay/dot_request_examples.h"

namespace rivurazi::testing {
namespace {

using S = IndicatorShape;
constexpr double kEps = 1e-9;

struct DotCase {
    const char* name;
    DotRequest request;
    Point center;
    Size size;
    double cornerRadius;
    // True only when the position had to be pulled back between near and rim. A distance past its
    // own range does not count: 20 ends on the rim like 12, with clamped false.
    bool clamped;
};

class DotPlacementTest : public ::testing::TestWithParam<DotCase> {};

TEST_P(DotPlacementTest, PlacesTheDotBetweenIconAndRim) {
    const auto& c = GetParam();
    const DotPlacement placed = placeDot(c.request);
    const IndicatorDot& dot = placed.dot;
    EXPECT_NEAR(dot.center.x, c.center.x, kEps);
    EXPECT_NEAR(dot.center.y, c.center.y, kEps);
    EXPECT_NEAR(dot.size.width, c.size.width, kEps);
    EXPECT_NEAR(dot.size.height, c.size.height, kEps);
    EXPECT_NEAR(dot.cornerRadius, c.cornerRadius, kEps);
    EXPECT_EQ(dot.color, Color::white());
    EXPECT_FALSE(dot.glow);
    EXPECT_EQ(placed.clamped, c.clamped);
    // Only a clamped dot leaves the place its distance asked for.
    if (!c.clamped) {
        EXPECT_EQ(placed.ideal, dot.center);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, DotPlacementTest,
    ::testing::Values(
        // rim 12, near 28, p3 = 12 + 3 + 0.14 · 16
        DotCase{"bottomAtAppleSpacing", bottomDot(3), {40, 17.24}, {4, 4}, 2, false},
        DotCase{"bottomTouchingTheIcon", bottomDot(0), {40, 28}, {4, 4}, 2, false},
        DotCase{"bottomOnTheRim", bottomDot(12), {40, 12}, {4, 4}, 2, false},
        DotCase{"bottomHalfwayToTheRim", bottomDot(7.5), {40, 14.62}, {4, 4}, 2, false},
        DotCase{"bottomBeyondTheRange", bottomDot(20), {40, 12}, {4, 4}, 2, false},
        // near 11 below rim 12: p3 = 15 lies outside [11, 12]
        DotCase{"bottomIconBelowTheRimIsClamped", bottomDot(3, 13), {40, 12}, {4, 4}, 2, true},
        DotCase{"leftAFifthFromTheIcon", leftDot(3), {66.4, 120}, {4, 4}, 2, false},
        DotCase{"rightAFifthFromTheRim", rightDot(3), {886.4, 120}, {4, 4}, 2, false},
        DotCase{"rightOnTheRim", rightDot(12), {900, 120}, {4, 4}, 2, false},
        // rim 11.7, near 28.3, p3 = 14.7 + 0.14 · 16.6
        DotCase{"pillOnABottomDock", bottomDot(3, 30, S::pill), {40, 17.024}, {8.8, 3.4}, 1.7, false},
        // rim 12.125, near 79.875, p3 = 79.875 − 0.2 · 67.75
        DotCase{"pillOnALeftDock", leftDot(3, S::pill, 5), {66.325, 120}, {4.25, 11}, 2.125, false},
        // 0.45 · 3 is raised to 2; rim 11, near 29, p3 = 14 + 0.14 · 18
        DotCase{"barOnABottomDock", bottomDot(3, 30, S::bar, 3), {40, 16.52}, {33, 2}, 1, false},
        // 2.7 × 0.55 · 70; rim 900.65, near 831.35, p3 = 900.65 − 0.2 · 69.3
        DotCase{"barOnARightDock", rightDot(3, S::bar, 6), {886.79, 120}, {2.7, 38.5}, 1.35, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The clamped dot still reports where its distance would have put it (for the debug line).
TEST(DotPlacement, ClampedDotKeepsItsIdealPosition) {
    // The gap from rim 12 to near 11 is negative and must add nothing, so the ideal is 12 + 3 = 15
    // and not 14.86. Clamping then brings the centre to 12.
    const DotPlacement placed = placeDot(bottomDot(3, 13));
    EXPECT_EQ(placed.ideal, (Point{40, 15}));
    EXPECT_EQ(placed.dot.center, (Point{40, 12}));
}

}  // namespace
}  // namespace rivurazi::testing
