/*
 * Runs the indicator controller with its real driver against a simulated Mac, from the stored
 * preference through killall to the Dock's relaunch. The controller comes from AppServices and is
 * started with an observer of Dock launches, so a restart it makes also comes back to it as a
 * launch. Tests call update, advance simulated time past the debounce and the relaunch, then
 * compare the preference, process runs, log and Dock. The last test uses a driver of its own,
 * without the controller.
 */
#include <gtest/gtest.h>

#include "app/app_services.h"
#include "apple_indicators/dock_apple_indicator_controller.h"
#include "apple_indicators/real_dock_apple_process_indicator_driver.h"
#include "backends/simulated/simulated_mac.h"

namespace rivurazi {
namespace {

// The controller with its real driver on the simulated Mac: preference, killall, relaunch.
class RealDriverTest : public ::testing::Test {
  protected:
    RealDriverTest() {
        // A relaunch takes one second, which lets a test look at the time between killall and the
        // new Dock.
        mac.dock().setRelaunchDelay(seconds(1.0));
        controller = services.appleIndicatorController();
        controller->start(dockLaunchObserver(mac.workspace()));
    }
    std::optional<Value> stored() { return mac.dockPreferences().copyValue(kShowProcessIndicatorsKey); }

    sim::SimulatedMac mac;
    AppServices services{mac};
    std::shared_ptr<DockAppleIndicatorController> controller;
};

TEST_F(RealDriverTest, HidingWritesFalseRestartsTheDockAndTellsTheCoordinator) {
    auto before = mac.dock().pid();
    controller->update(true, true);
    // Enough for the debounced write and the killall, but short of the one-second relaunch.
    mac.advance(seconds(0.31));
    EXPECT_EQ(stored(), Value(false));
    ASSERT_EQ(mac.processRunner().runs().size(), 1u);
    EXPECT_EQ(mac.processRunner().runs()[0].executable, "/usr/bin/killall");
    EXPECT_EQ(mac.processRunner().runs()[0].arguments, std::vector<std::string>{"Dock"});
    mac.advance(seconds(1.5));
    EXPECT_NE(mac.dock().pid(), before);
    EXPECT_FALSE(mac.dock().showsProcessIndicators());
    // Once after the verified restart, and once more for the Dock's launch notification: the first
    // one since start always runs the routine, which then only verifies, without a restart.
    EXPECT_EQ(mac.log().count("coordinator", "dock process change trigger=workspace"), 2u);
    // Three more seconds give a wrongly repeated restart time to show up.
    mac.advance(seconds(3));
    EXPECT_EQ(mac.processRunner().runs().size(), 1u);
}

TEST_F(RealDriverTest, QuitWhileHiddenRestoresAndRestartsBeforeReturning) {
    controller->update(true, true);
    mac.advance(seconds(5));
    ASSERT_FALSE(mac.dock().showsProcessIndicators());
    auto runsBefore = mac.processRunner().runs().size();
    controller->prepareForQuit();
    // No time is advanced after prepareForQuit, so the write, the restart and the relaunch must
    // all be complete when it returns.
    EXPECT_EQ(stored(), Value(true));
    EXPECT_EQ(mac.processRunner().runs().size(), runsBefore + 1);
    EXPECT_TRUE(mac.dock().isRunning());
    EXPECT_TRUE(mac.dock().showsProcessIndicators());
}

TEST_F(RealDriverTest, FailingSynchronisationMeansNoRestartAndNoNotification) {
    mac.dockPreferences().setSynchronizeFails(true);
    controller->update(true, true);
    mac.advance(seconds(5));
    // Three synchronisations are attempted, and after the last failure the Dock is left alone.
    EXPECT_EQ(mac.dockPreferences().synchronizations(), 3);
    EXPECT_TRUE(mac.processRunner().runs().empty());
    EXPECT_EQ(mac.log().count("coordinator", "dock process change trigger=workspace"), 0u);
}

TEST_F(RealDriverTest, NoDockBeforeTheRestartAcceptsAnyNewDock) {
    RealDockAppleProcessIndicatorDriver driver(mac.dockPreferences(), mac.workspace(), mac.processRunner(),
                                               mac.clock());
    mac.dock().stop();
    auto queue = mac.makeSerialQueue("q");
    bool relaunched = false;
    mac.timeline().schedule(sim::VirtualTimeline::kExternalLane, seconds(2), [&] { mac.dock().start(); });
    // With no previous pid to differ from, whichever Dock appears ends the wait.
    queue->sync([&] { relaunched = driver.waitForDockRelaunch(std::nullopt, seconds(10)); });
    EXPECT_TRUE(relaunched);
    // The wait ends just after the Dock starts at 2 s, within 0.051 s, instead of using up its
    // ten-second timeout.
    EXPECT_NEAR(mac.clock().now().time_since_epoch().count(), 2.0, 0.051);
}

}  // namespace
}  // namespace rivurazi
