// What one refresh of the running program asks of the Dock: one read for both overlays, and no
// second burst for a change a refresh has already applied.
#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "app/app_services.h"
#include "dock/dock_update_coordinator.h"
#include "overlay/overlay_controller_fixture.h"
#include "settings/app_settings.h"

namespace rivurazi {
namespace {

class RefreshCost : public ::testing::Test {
  protected:
    RefreshCost() {
        mac.load(test::plateScenario());
        delegate = AppDelegate::make(services);
        delegate->applicationDidFinishLaunching();
        mac.advance(seconds(6.3));  // past the launch and the Dock restart it makes
        mac.log().clear();
    }
    // Attributes read of the Dock's list: one read of the layout reads its four once.
    int listAttributeReads() { return mac.accessibility().readsOf(mac.dock().listElement()); }
    std::size_t burstLines() { return mac.log().count("background", "layout applied trigger=burstTimer"); }
    std::uint64_t layerWrites() { return mac.windowServer().layerContext().writeCount(); }
    // Whether a burst tick, which applies the plate's layout, comes within the next frame and a half.
    bool burstTicks() {
        const auto before = burstLines();
        mac.advance(seconds(1.5 * DockUpdateCoordinator::burstInterval.count()));
        return burstLines() > before;
    }

    sim::SimulatedMac mac;
    AppServices services{mac};
    std::shared_ptr<AppDelegate> delegate;
};

TEST_F(RefreshCost, OneBurstTickReadsTheDockOnceForBothOverlays) {
    services.coordinator()->requestRefresh(DockRefreshTrigger::manual);
    mac.advance(seconds(0.2));
    mac.accessibility().resetCounts();
    auto dotLines = [this] {
        return mac.log().count("indicators",
                               "layout applied trigger=burstTimer distance=<private> dots=3 orient=bottom");
    };
    const auto lines = burstLines(), dots = dotLines();
    mac.accessibility().setTracing(true);
    mac.advance(DockUpdateCoordinator::burstInterval);
    ASSERT_EQ(burstLines(), lines + 1) << "one tick";
    EXPECT_EQ(dotLines(), dots + 1) << "both overlays applied";
    EXPECT_EQ(listAttributeReads(), 4);
    // The Dock's list holds the same elements as at the last read: only what moves is asked for,
    // once for both overlays, besides each overlay's trust check.
    std::vector<std::string> expected = {"isProcessTrusted", "AXChildren @application Dock",
                                         "AXRole+AXPosition+AXSize+AXChildren @list"};
    for (const char* tile : {"A", "B", "C", "none"})
        expected.push_back(std::string("AXPosition+AXSize+AXIsApplicationRunning @tile ") + tile);
    expected.push_back("isProcessTrusted");
    EXPECT_EQ(mac.accessibility().trace(), expected);
}

// A launch is applied by the refreshes it causes; the keep-alive check after them finds nothing
// new, so no burst follows the launch's own, and idle writes no layer.
TEST_F(RefreshCost, ALaunchStartsOneBurstAndTheKeepAliveAddsNone) {
    mac.workspace().launch("B");
    mac.runUntilIdle();
    ASSERT_TRUE(burstTicks());
    mac.advance(seconds(1.1));
    EXPECT_FALSE(burstTicks());
    const auto lines = burstLines();
    const auto writes = layerWrites();
    mac.advance(seconds(3));
    EXPECT_EQ(burstLines(), lines);
    EXPECT_EQ(layerWrites(), writes);
}

// A settings change is applied by the refresh it asks for; the keep-alive check finds the key
// that refresh applied and stays quiet, so the change makes one burst, not two. A change no
// refresh has seen is still caught by the check, once.
TEST_F(RefreshCost, ASettingsChangeMakesOneBurstAndTheKeepAliveAddsNone) {
    mac.advance(seconds(0.5));  // halfway between keep-alive ticks
    services.settings()->setIndicatorSize(5);
    mac.advance(seconds(1.2));
    EXPECT_EQ(mac.log().count("coordinator", "keep-alive settings changed"), 0u);
    EXPECT_FALSE(burstTicks()) << "the burst ends one second after the change";
    const auto lines = burstLines();
    mac.advance(seconds(3));
    EXPECT_EQ(burstLines(), lines);

    // Written by another process whose notification got lost: only the check can see it.
    mac.defaults().writeFromOtherProcess(keys::kIndicatorSize, 6.0, false);
    mac.advance(seconds(1.5));
    EXPECT_EQ(mac.log().count("coordinator", "keep-alive settings changed"), 1u);
    EXPECT_TRUE(burstTicks());
    mac.advance(seconds(3));
    EXPECT_EQ(mac.log().count("coordinator", "keep-alive settings changed"), 1u);
    EXPECT_FALSE(burstTicks());
}

}  // namespace
}  // namespace rivurazi
