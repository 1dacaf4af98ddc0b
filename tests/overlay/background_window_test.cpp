/*
 * Checks how a fill and a Dock frame become a gradient plate in a simulated window server: its
 * axis, colour stops, rounding, and which writes an apply may make. The tests pass a fill and a
 * frame to the plate, then read back the layer, the recorded frame writes or the context's
 * counters. The plate gets its screens through a callback on the fixture, so a test sets the
 * screen list before it applies. Counters accumulate, so tests that expect no or one more write
 * first take a baseline.
 */
#include "overlay/background_window.h"

#include <gtest/gtest.h>

#include "backends/simulated/simulated_mac.h"
#include "settings/color_text.h"

namespace rivurazi {
namespace {

// The two colours differ in every RGB channel, so swapped bands fail the comparison.
const Color kDock = Color::srgb(0.1, 0.2, 0.3, 0.9);
const Color kLine = Color::srgb(0.9, 0.8, 0.7, 0.9);

// The midpoint is where the colours meet along the axis: at 0.8 a sharp fill turns from kDock to
// kLine four fifths of the way from start to end.
Fill fill(bool sharp, double midpoint, bool alongDock = false) {
    return Fill{kDock, kLine, midpoint, sharp, alongDock};
}

class BackgroundWindowTest : public ::testing::Test {
  protected:
    // Must stay above the plate: members are destroyed in reverse order, so the Mac outlives the
    // window made from its window server.
    sim::SimulatedMac mac;
    std::vector<Rect> screens{{0, 0, 1440, 900}};
    BackgroundWindow plate{mac.windowServer(), [this] { return screens; }};

    // The plate's layer as the window server holds it.
    const GradientLayer& layer() { return *plate.window().contentLayer()->asGradient(); }
    // The downcast is unchecked and relies on the simulated window server handing out recording
    // windows.
    sim::RecordingWindow& recording() { return static_cast<sim::RecordingWindow&>(plate.window()); }
    LayerContext& context() { return mac.windowServer().layerContext(); }
};

// Where the start colour sits decides which side faces the screen: every Dock shape and side.
struct AxisCase {
    const char* name;
    Rect frame;
    bool alongDock;
    // In the layer's unit coordinates, with y = 1 at the top. For a bottom Dock, {0.5, 1} to {0.5,
    // 0} runs from the edge facing the screen down to the screen's border.
    Point start;
    Point end;
};

// GoogleTest builds a new fixture for each case, so none starts from a plate that another has
// drawn.
class GradientAxisTest : public BackgroundWindowTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(GradientAxisTest, StartAndEndPointsFollowTheDockShapeAndSide) {
    const auto& c = GetParam();
    plate.apply(fill(true, 0.8, c.alongDock), c.frame);
    EXPECT_EQ(layer().startPoint(), c.start);
    EXPECT_EQ(layer().endPoint(), c.end);
}

// Width against height gives the shape, and equal sides count as horizontal. Across a side Dock,
// the plate's centre is compared with the screen's, here 720: 0 + 32 = 32 is left, 1376 + 32 =
// 1408 is right, and 688 + 32 = 720 is a tie that goes to the right.
INSTANTIATE_TEST_SUITE_P(
    AllShapes, GradientAxisTest,
    ::testing::Values(AxisCase{"bottomAlong", {220, 0, 1000, 70}, true, {0, 0.5}, {1, 0.5}},
                      AxisCase{"bottomAcross", {220, 0, 1000, 70}, false, {0.5, 1}, {0.5, 0}},
                      AxisCase{"squareCountsAsHorizontal", {0, 0, 70, 70}, false, {0.5, 1}, {0.5, 0}},
                      AxisCase{"sideAlong", {0, 50, 64, 800}, true, {0.5, 1}, {0.5, 0}},
                      AxisCase{"leftAcross", {0, 50, 64, 800}, false, {1, 0.5}, {0, 0.5}},
                      AxisCase{"rightAcross", {1376, 50, 64, 800}, false, {0, 0.5}, {1, 0.5}},
                      AxisCase{"centredAcrossCountsAsRight", {688, 50, 64, 800}, false, {0, 0.5}, {1, 0.5}}),
    [](const auto& info) { return std::string(info.param.name); });

// The reference screen is the first one the plate touches, not simply the primary screen.
TEST_F(BackgroundWindowTest, SideDockIsJudgedAgainstTheScreenItIsOn) {
    screens = {{0, 0, 1440, 900}, {1440, 0, 1920, 1080}};
    // The plate merely shares the edge x = 1440 with the first screen, which does not count as
    // touching. Its centre, 1472, is left of the second screen's 2400 but would be right of the
    // first one's 720.
    plate.apply(fill(true, 0.8), {1440, 100, 64, 800});  // left edge of the second screen
    EXPECT_EQ(layer().startPoint(), (Point{1, 0.5}));
    EXPECT_EQ(layer().endPoint(), (Point{0, 0.5}));
}

TEST_F(BackgroundWindowTest, WithoutAMatchingScreenTheWindowsOwnScreenThenTheFrameDecides) {
    screens.clear();
    recording().setScreenFrame(Rect(1000, 0, 1000, 800));
    // The centre is 1100 + 32 = 1132, left of the window's screen centre at 1500.
    plate.apply(fill(true, 0.8), {1100, 100, 64, 600});  // left half of its own screen
    EXPECT_EQ(layer().startPoint(), (Point{1, 0.5}));

    recording().setScreenFrame(std::nullopt);
    // A centre compared with itself is a tie, so the right side wins. The height grows by one
    // because an unchanged fill and frame would write nothing and leave the old points in place.
    plate.apply(fill(true, 0.8), {1100, 100, 64, 601});  // the frame is its own centre
    EXPECT_EQ(layer().startPoint(), (Point{0, 0.5}));
}

TEST_F(BackgroundWindowTest, CornerRadiusIsThirteenFiftySeventhsOfTheShortSide) {
    // The short side is the height of a bottom Dock and the width of a side one: 70 × 13 / 57 is
    // about 15.965, and 64 × 13 / 57 about 14.596.
    for (auto [frame, radius] :
         {std::pair{Rect(0, 0, 1000, 70), 15.964912280701753},
          std::pair{Rect(0, 0, 64, 800), 14.596491228070176}, std::pair{Rect(0, 0, 57, 57), 13.0}}) {
        plate.apply(fill(true, 1), frame);
        EXPECT_NEAR(layer().cornerRadius(), radius, 1e-12) << frame;
    }
    EXPECT_TRUE(layer().masksToBounds());
}

struct StopsCase {
    const char* name;
    Fill fill;
    // Paired by index with the locations, so both lists need the same length.
    std::vector<Color> colors;
    std::vector<double> locations;
};

class GradientStopsTest : public BackgroundWindowTest, public ::testing::WithParamInterface<StopsCase> {};

// In a sharp fill both inner stops share the midpoint, leaving no distance to blend over. A soft
// fill has three stops, with the halfway colour at the midpoint.
TEST_P(GradientStopsTest, SharpFillsMakeTwoBandsAndSoftFillsBlendThroughTheMidColour) {
    const auto& c = GetParam();
    plate.apply(c.fill, {0, 0, 1000, 70});
    EXPECT_EQ(layer().colors(), c.colors);
    EXPECT_EQ(layer().locations(), c.locations);
}

// Constants in one file are initialised in order of appearance, so this must stay below kDock and
// kLine.
const Color kMid = color_text::halfway(kDock, kLine);

// Midpoints are clamped to 0 to 1: 1.5 gives the same stops as 1, and -0.25 puts the halfway
// colour at 0. At 1 the line colour keeps its stops but has no width.
INSTANTIATE_TEST_SUITE_P(
    Fills, GradientStopsTest,
    ::testing::Values(StopsCase{"sharp", fill(true, 0.8), {kDock, kDock, kLine, kLine}, {0, 0.8, 0.8, 1}},
                      StopsCase{"sharpSolid", fill(true, 1), {kDock, kDock, kLine, kLine}, {0, 1, 1, 1}},
                      StopsCase{"soft", fill(false, 0.8), {kDock, kMid, kLine}, {0, 0.8, 1}},
                      StopsCase{"softWithoutLine", fill(false, 1), {kDock, kMid, kLine}, {0, 1, 1}},
                      // Out-of-range midpoints would put the stops out of order.
                      StopsCase{
                          "midpointAboveOne", fill(true, 1.5), {kDock, kDock, kLine, kLine}, {0, 1, 1, 1}},
                      StopsCase{"midpointBelowZero", fill(false, -0.25), {kDock, kMid, kLine}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Repeated refreshes of an unchanged Dock must cost nothing: no window or layer write at all.
TEST_F(BackgroundWindowTest, ApplyingTheSameFillAndFrameAgainWritesNothing) {
    plate.apply(fill(false, 0.8), {220, 0, 1000, 70});
    const auto writes = context().writeCount();
    const auto commits = context().committedTransactionCount();
    const auto frameWrites = recording().frameWrites().size();

    plate.apply(fill(false, 0.8), {220, 0, 1000, 70});
    EXPECT_EQ(context().writeCount(), writes);
    EXPECT_EQ(recording().frameWrites().size(), frameWrites);
    // An apply commits its transaction even when nothing inside it changed, so this counter alone
    // moves.
    EXPECT_EQ(context().committedTransactionCount(), commits + 1);
}

TEST_F(BackgroundWindowTest, EveryChangeIsOneUnanimatedTransactionAndTheFrameIsSetWithDisplay) {
    plate.apply(fill(true, 0.8), {220, 0, 1000, 70});
    plate.apply(fill(false, 0.5, true), {0, 50, 64, 800});
    // Without this, the zero below could simply mean that nothing was written.
    EXPECT_GT(context().writeCount(), 0u);
    EXPECT_EQ(context().animatedWriteCount(), 0u);
    EXPECT_EQ(recording().frameWrites().back(), (sim::RecordingWindow::FrameWrite{{0, 50, 64, 800}, true}));
}

// Moving the Dock to a side changes the shape: frame, rounding and points follow, stops stay.
TEST_F(BackgroundWindowTest, AFrameChangeAloneLeavesColoursAndLocationsAlone) {
    plate.apply(fill(true, 0.8), {220, 0, 1000, 70});
    const auto colorWrites = layer().writeCount(LayerProperty::colors);
    const auto locationWrites = layer().writeCount(LayerProperty::locations);
    const auto startWrites = layer().writeCount(LayerProperty::startPoint);

    plate.apply(fill(true, 0.8), {0, 50, 64, 800});
    EXPECT_EQ(plate.frame(), Rect(0, 50, 64, 800));
    EXPECT_NEAR(layer().cornerRadius(), 14.596491228070176, 1e-12);
    EXPECT_EQ(layer().startPoint(), (Point{1, 0.5}));
    EXPECT_EQ(layer().writeCount(LayerProperty::startPoint), startWrites + 1);
    EXPECT_EQ(layer().writeCount(LayerProperty::colors), colorWrites);
    EXPECT_EQ(layer().writeCount(LayerProperty::locations), locationWrites);

    // A move that keeps the size touches the window only.
    const auto writes = context().writeCount();
    // Moving x from 0 to 10 keeps the size, and the centre at 42 is still on the left half, so
    // rounding and points keep their values.
    plate.apply(fill(true, 0.8), {10, 50, 64, 800});
    EXPECT_EQ(context().writeCount(), writes);
}

TEST_F(BackgroundWindowTest, AFillChangeAloneDoesNotSetTheFrameAgain) {
    plate.apply(fill(true, 0.8), {220, 0, 1000, 70});
    const auto frameWrites = recording().frameWrites().size();
    plate.apply(fill(false, 0.8), {220, 0, 1000, 70});
    EXPECT_EQ(recording().frameWrites().size(), frameWrites);
    // Going from four stops to three shows that the new fill was drawn although the frame was not
    // set.
    EXPECT_EQ(layer().locations(), (std::vector<double>{0, 0.8, 1}));
}

// Something else replaced the content layer: the window leaves it alone rather than fail.
TEST_F(BackgroundWindowTest, ANonGradientContentLayerIsLeftUntouched) {
    // layer() dereferences the gradient, so it cannot be used while this plain layer is installed;
    // the checks ask the plain layer itself.
    auto plain = Layer::make();
    plate.window().setContentLayer(plain);
    const auto writes = context().writeCount();
    plate.apply(fill(true, 0.8), {220, 0, 1000, 70});
    EXPECT_EQ(plate.frame(), Rect(220, 0, 1000, 70));
    EXPECT_EQ(plain->writeCount(LayerProperty::cornerRadius), 0u);
    EXPECT_EQ(context().writeCount(), writes + 1);  // the content layer's size, kept by the window

    // Nothing counts as applied: with the gradient back, the same fill is drawn in full.
    plate.window().setContentLayer(plate.contentView().layer());
    plate.apply(fill(true, 0.8), {220, 0, 1000, 70});
    EXPECT_EQ(layer().colors(), (std::vector<Color>{kDock, kDock, kLine, kLine}));
    EXPECT_EQ(layer().locations(), (std::vector<double>{0, 0.8, 0.8, 1}));
}

}  // namespace
}  // namespace rivurazi
