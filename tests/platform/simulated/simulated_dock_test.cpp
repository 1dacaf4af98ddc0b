/*
 * Drives a simulated Mac's clock and main loop to check how its Dock restarts, shows running apps
 * and answers accessibility reads. A restart ends the process at once, while the notification of
 * it waits for the main loop, so the test looks both before and after the loop turns. The new
 * process comes after one delay and its list fills after a second one.
 */
#include "platform/simulated/simulated_dock.h"

#include <gtest/gtest.h>

#include "platform/accessibility_names.h"
#include "platform/simulated/simulated_mac.h"

namespace rivurazi::sim {
namespace {

std::vector<std::string> namesOf(const std::vector<Notification>& posted) {
    std::vector<std::string> out;
    for (auto& n : posted) out.push_back(n.name);
    return out;
}

TEST(SimulatedDockTest, RestartEndsTheProcessAndStartsANewOneLater) {
    SimulatedMac mac;
    auto& dock = mac.dock();
    // The pid and the list element are taken before the restart: the first is compared with the
    // new process, the second is read again as a handle to a process that has ended.
    const auto oldPid = *dock.pid();
    const auto oldList = dock.listElement();
    dock.setRelaunchDelay(seconds(1));
    dock.setListFillDelay(seconds(0.5));
    dock.restart();
    EXPECT_FALSE(dock.isRunning());
    EXPECT_TRUE(mac.workspace().runningApplications(kDockBundleIdentifier).empty());
    EXPECT_EQ(mac.accessibility().copyAttributeValue(oldList, ax::kChildren).error,
              AccessibilityError::invalidElement);
    EXPECT_TRUE(mac.workspace().center().posted().empty())
        << "notifications reach the program on the main loop";
    mac.runUntilIdle();
    EXPECT_EQ(namesOf(mac.workspace().center().posted()),
              std::vector<std::string>{workspace::kDidTerminateApplication});

    // With a relaunch delay of 1 s and a fill delay of 0.5 s, the Dock runs again at 1 s with an
    // empty list and has its tiles at 1.5 s.
    mac.advance(seconds(1));
    ASSERT_TRUE(dock.isRunning());
    EXPECT_NE(*dock.pid(), oldPid);
    auto children = mac.accessibility().copyAttributeValue(dock.listElement(), ax::kChildren);
    EXPECT_TRUE(children.value->elements()->empty()) << "the new list is still empty";
    EXPECT_EQ(namesOf(mac.workspace().center().posted()).back(), workspace::kDidLaunchApplication);

    mac.advance(seconds(0.5));
    children = mac.accessibility().copyAttributeValue(dock.listElement(), ax::kChildren);
    EXPECT_EQ(children.value->elements()->size(), dock.tileCount());
}

TEST(SimulatedDockTest, LaunchAndQuitShowInTheTiles) {
    SimulatedMac mac;
    auto& dock = mac.dock();
    auto tiles = dock.tileCount();
    mac.workspace().launch("com.apple.Safari");
    mac.runUntilIdle();
    // Safari already has a tile, so launching it only sets the running mark and the count stays
    // the same.
    EXPECT_TRUE(dock.tile(1).running);
    EXPECT_EQ(dock.tileCount(), tiles);

    mac.workspace().launch("com.example.Editor");
    mac.runUntilIdle();
    ASSERT_EQ(dock.tileCount(), tiles + 1) << "an app not kept in the Dock gets a tile while it runs";
    EXPECT_EQ(dock.tile(4).bundleIdentifier, "com.example.Editor");
    mac.workspace().terminate("com.example.Editor");
    mac.runUntilIdle();
    EXPECT_EQ(dock.tileCount(), tiles);
}

TEST(SimulatedDockTest, UntrustedReadsFail) {
    SimulatedMac mac;
    mac.accessibility().setTrusted(false);
    auto app = mac.accessibility().applicationElement(*mac.dock().pid());
    EXPECT_EQ(mac.accessibility().copyAttributeValue(app, ax::kChildren).error,
              AccessibilityError::notTrusted);
}

}  // namespace
}  // namespace rivurazi::sim
