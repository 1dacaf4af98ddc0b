/*
 * Builds both overlay windows on one simulated Mac and reads their settings back without ever
 * showing them. The plate and the dots are expected to differ in window level alone, one step
 * below and one step above the Dock, so the rest is checked in a loop over both.
 */
#include <gtest/gtest.h>

#include "backends/simulated/simulated_mac.h"
#include "overlay/background_window.h"
#include "overlay/indicator_window.h"
#include "platform/window_configuration.h"

namespace rivurazi {
namespace {

// Both overlays must be invisible to the user's clicks and focus, and stacked around the Dock.
TEST(OverlayWindowConfiguration, PlateSitsBelowTheDockAndDotsAboveIt) {
    // Declared before the windows, which are built from its window server, so that it is destroyed
    // after them.
    sim::SimulatedMac mac;
    BackgroundWindow plate(mac.windowServer());
    IndicatorWindow dots(mac.windowServer());

    EXPECT_EQ(plate.window().configuration().level, WindowLevel::dock(-1));
    EXPECT_EQ(dots.window().configuration().level, WindowLevel::dock(+1));
    EXPECT_EQ(mac.windowServer().windows().size(), 2u);

    for (const Window* window : {&plate.window(), &dots.window()}) {
        const auto& c = window->configuration();
        EXPECT_EQ(c.style, WindowStyle::borderless);
        EXPECT_FALSE(c.opaque);
        EXPECT_EQ(c.backgroundColor, Color::clear());
        EXPECT_FALSE(c.hasShadow);
        EXPECT_TRUE(c.ignoresMouseEvents);
        EXPECT_FALSE(c.releasedWhenClosed);
        EXPECT_FALSE(c.hidesOnDeactivate);
        // Compares the whole mask, so an extra behaviour bit fails just as a missing one does.
        EXPECT_EQ(bits(c.collectionBehavior), 0x51u);
        EXPECT_FALSE(c.canBecomeKey);
        EXPECT_FALSE(c.canBecomeMain);
        EXPECT_FALSE(window->isVisible());  // made ordered out
    }
}

}  // namespace
}  // namespace rivurazi
