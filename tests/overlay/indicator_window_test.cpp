/*
 * Drives the overlay window directly and checks how a list of dots becomes layers, with as few
 * writes as possible. apply() takes the dots and the window frame, matches dots to existing layers
 * by position, and shows the window if it is not presented. The write counters of the layer
 * context and the recording window reveal work that the final picture would not.
 */
#include "overlay/indicator_window.h"

#include <gtest/gtest.h>

#include "backends/simulated/simulated_mac.h"

namespace rivurazi {
namespace {

IndicatorDot dot(double x, double y = 15, double size = 4, bool glow = false, Color color = Color::white()) {
    return IndicatorDot{{x, y}, {size, size}, color, size / 2, glow};
}

// Dots 60 points apart, with centres at x 20, 80, 140 and so on. Two calls with the same count
// give equal lists.
std::vector<IndicatorDot> row(int count) {
    std::vector<IndicatorDot> dots;
    for (int i = 0; i < count; ++i) dots.push_back(dot(20 + 60 * i));
    return dots;
}

class IndicatorWindowTest : public ::testing::Test {
  protected:
    sim::SimulatedMac mac;
    IndicatorWindow window{mac.windowServer()};
    const Rect frame{210, -10, 1020, 90};

    // The dot layers, as the window holds them.
    const std::vector<std::shared_ptr<Layer>>& layers() {
        return window.window().contentLayer()->sublayers();
    }
    sim::RecordingWindow& recording() { return static_cast<sim::RecordingWindow&>(window.window()); }
    LayerContext& context() { return mac.windowServer().layerContext(); }
};

TEST_F(IndicatorWindowTest, FirstApplyPresentsAndShowsTheWindowAtItsFrame) {
    EXPECT_FALSE(window.overlayIsPresented());
    window.apply(row(2), frame);
    EXPECT_TRUE(window.overlayIsPresented());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.frame(), frame);
    ASSERT_EQ(layers().size(), 2u);
    EXPECT_EQ(layers()[0]->superlayer(), window.window().contentLayer().get());
    EXPECT_EQ(window.window().contentLayer()->backgroundColor(), Color::clear());
}

TEST_F(IndicatorWindowTest, EachDotBecomesARoundedLayerCentredOnIt) {
    const Color red = Color::srgb(1, 0, 0);
    window.apply({dot(20, 15, 4, false, red)}, frame);
    const Layer& layer = *layers().at(0);
    // The frame's origin is the centre less half the size: 20 − 2 and 15 − 2.
    EXPECT_EQ(layer.frame(), Rect(18, 13, 4, 4));
    EXPECT_EQ(layer.backgroundColor(), red);
    EXPECT_EQ(layer.cornerRadius(), 2);
    EXPECT_EQ(layer.shadowOpacity(), 0);
}

// The glow is a shadow of the dot's own colour; switching it off only hides it.
TEST_F(IndicatorWindowTest, GlowIsAShadowOfTheDotColourScaledByItsLongerSide) {
    const Color green = Color::srgb(0, 1, 0);
    IndicatorDot pill{{50, 12}, {9.35, 3.4}, green, 1.7, true};
    window.apply({pill}, frame);
    const Layer& layer = *layers().at(0);
    EXPECT_EQ(layer.shadowColor(), green);
    EXPECT_DOUBLE_EQ(layer.shadowOpacity(), 0.85);
    // 0.9 times the longer side: 0.9 · 9.35 = 8.415.
    EXPECT_DOUBLE_EQ(layer.shadowRadius(), 8.415);
    EXPECT_EQ(layer.shadowOffset(), (Size{0, 0}));

    pill.glow = false;
    // The count stays at one, so the layer referenced above is kept and can be read again after
    // this call.
    window.apply({pill}, frame);
    EXPECT_EQ(layer.shadowOpacity(), 0);
    EXPECT_EQ(layer.shadowColor(), green);
    EXPECT_DOUBLE_EQ(layer.shadowRadius(), 8.415);
}

// Layers are matched by position: the prefix keeps its layers, only the tail is made or dropped.
TEST_F(IndicatorWindowTest, LayerCountFollowsTheDotsAndKeepsTheLayersItHas) {
    window.apply(row(5), frame);
    // The copy keeps the dropped layers alive. That lets their cleared superlayer be read, and it
    // stops a new layer from reusing an old address, which would upset the comparison with
    // five[3].
    const auto five = layers();

    window.apply(row(3), frame);
    ASSERT_EQ(layers().size(), 3u);
    EXPECT_TRUE(std::equal(layers().begin(), layers().end(), five.begin()));
    EXPECT_EQ(five[3]->superlayer(), nullptr);

    window.apply(row(5), frame);
    ASSERT_EQ(layers().size(), 5u);
    EXPECT_TRUE(std::equal(layers().begin(), layers().begin() + 3, five.begin()));
    EXPECT_NE(layers()[3], five[3]);

    window.apply({}, frame);
    EXPECT_TRUE(layers().empty());
    // No dots is still a presented overlay; hiding is a separate step that apply() does not take
    // for an empty list.
    EXPECT_TRUE(window.overlayIsPresented());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(context().animatedWriteCount(), 0u);
}

// A refresh that changes nothing must not touch a layer or the frame, nor order the window again.
TEST_F(IndicatorWindowTest, ApplyingTheSameDotsAndFrameAgainWritesNothing) {
    window.apply(row(4), frame);
    const auto writes = context().writeCount();
    const auto frameWrites = recording().frameWrites().size();

    auto almostSame = row(4);
    almostSame[1].color = Color::srgb(1 - 1e-4, 1, 1);  // the same colour at 8 bits
    window.apply(almostSame, frame);
    // Going back to pure white must write nothing either, since it differs from the previous list
    // only below 8 bits.
    window.apply(row(4), frame);

    EXPECT_EQ(context().writeCount(), writes);
    EXPECT_EQ(recording().frameWrites().size(), frameWrites);
    EXPECT_EQ(recording().orderFrontCount(), 1);
    EXPECT_TRUE(window.overlayIsPresented());
}

TEST_F(IndicatorWindowTest, MovingOneDotRewritesOnlyItsFrame) {
    window.apply(row(3), frame);
    const auto writes = context().writeCount();
    auto moved = row(3);
    moved[2].center.x += 1;
    window.apply(moved, frame);
    // Exactly one write: the third layer's frame. Its colour, corner radius and shadow are
    // unchanged and must not be set again, nor may the other two layers be touched.
    EXPECT_EQ(context().writeCount(), writes + 1);
    // The centre moves from 140 to 141, so the frame starts at 139.
    EXPECT_EQ(layers()[2]->frame().x, moved[2].center.x - 2);
}

// The controller hides by clearing the flag and ordering out; the next apply brings the window
// back even though the dots did not change.
TEST_F(IndicatorWindowTest, ApplyAfterAHideShowsTheWindowAgain) {
    window.apply(row(2), frame);
    window.setOverlayIsPresented(false);
    window.orderOut();
    const auto writes = context().writeCount();

    window.apply(row(2), frame);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.overlayIsPresented());
    EXPECT_EQ(recording().orderFrontCount(), 2);
    // Only the window is ordered in again; the layers still match the dots and need no write.
    EXPECT_EQ(context().writeCount(), writes);
}

TEST_F(IndicatorWindowTest, ANewFrameIsSetWithDisplay) {
    window.apply(row(1), frame);
    window.apply(row(1), {0, 0, 84, 900});
    // The true in the record is the display flag passed along with the new frame.
    EXPECT_EQ(recording().frameWrites().back(), (sim::RecordingWindow::FrameWrite{{0, 0, 84, 900}, true}));
}

}  // namespace
}  // namespace rivurazi
