/*
 * Watches the simulated Dock through the Mac around it: its process, its accessibility elements,
 * the workspace's notifications and the frames of its list and tiles. A restart ends the process
 * at once, but notifications wait for the main loop, and the relaunch and the filling of the list
 * wait for the simulated clock. Each test therefore makes a change, drains the loop or advances
 * the clock, and then compares.
 */
#include "backends/simulated/simulated_dock.h"

#include <gtest/gtest.h>

#include "backends/simulated/simulated_mac.h"
#include "platform/accessibility_names.h"

namespace rivurazi::sim {
namespace {

// Keeps the order of posting, so callers can check the sequence as well as the names.
std::vector<std::string> namesOf(const std::vector<Notification>& posted) {
    std::vector<std::string> out;
    for (auto& n : posted) out.push_back(n.name);
    return out;
}

TEST(SimulatedDockTest, RestartEndsTheProcessAndStartsANewOneLater) {
    SimulatedMac mac;
    auto& dock = mac.dock();
    // Taken before the restart, because afterwards the Dock answers with the pid and list of its
    // new process, and the old ones are needed for comparison.
    const auto oldPid = *dock.pid();
    const auto oldList = dock.listElement();
    // With these delays the process ends at 0 s, a new one runs with an empty list at 1 s, and the
    // tiles appear at 1.5 s. They are set before the restart that uses them.
    dock.setRelaunchDelay(seconds(1));
    dock.setListFillDelay(seconds(0.5));
    dock.restart();
    EXPECT_FALSE(dock.isRunning());
    EXPECT_TRUE(mac.workspace().runningApplications(kDockBundleIdentifier).empty());
    EXPECT_EQ(mac.accessibility().copyAttributeValue(oldList, ax::kChildren).error,
              AccessibilityError::invalidElement);
    EXPECT_TRUE(mac.workspace().center().posted().empty())
        << "notifications reach the program on the main loop";
    // Draining the loop delivers the termination but leaves the relaunch pending, as that is due a
    // second later on the clock.
    mac.runUntilIdle();
    EXPECT_EQ(namesOf(mac.workspace().center().posted()),
              std::vector<std::string>{workspace::kDidTerminateApplication});

    mac.advance(seconds(1));
    ASSERT_TRUE(dock.isRunning());
    EXPECT_NE(*dock.pid(), oldPid);
    // The list element is fetched anew, since the one from before the restart is invalid. Reading
    // its children succeeds and gives an empty list, which a reader must tell apart from a failed
    // read.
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
    // Safari already has a tile, so launching it changes the tile's running state and leaves the
    // count alone.
    EXPECT_TRUE(dock.tile(1).running);
    EXPECT_EQ(dock.tileCount(), tiles);

    mac.workspace().launch("com.example.Editor");
    mac.runUntilIdle();
    ASSERT_EQ(dock.tileCount(), tiles + 1) << "an app not kept in the Dock gets a tile while it runs";
    // The new tile goes after the four standard ones at indexes 0 to 3, taking the place of the
    // separator, which moves along by one.
    EXPECT_EQ(dock.tile(4).bundleIdentifier, "com.example.Editor");
    mac.workspace().terminate("com.example.Editor");
    mac.runUntilIdle();
    EXPECT_EQ(dock.tileCount(), tiles);
}

TEST(SimulatedDockTest, UntrustedReadsFail) {
    SimulatedMac mac;
    mac.accessibility().setTrusted(false);
    // An application element can be made without trust; it is reading from it that fails.
    auto app = mac.accessibility().applicationElement(*mac.dock().pid());
    EXPECT_EQ(mac.accessibility().copyAttributeValue(app, ax::kChildren).error,
              AccessibilityError::notTrusted);
}

// A desktop's panels make the area the Dock sits in smaller than the screen: the Dock keeps to its
// edge, laid out or recorded, as the Mac's Dock keeps to the screen's edge.
struct AreaCase {
    const char* name;
    const char* orientation;
    bool recorded;
    Rect area;      // accessibility space, on a 1440 x 900 screen
    Rect expected;  // the list
};

class SimulatedDockAreaTest : public ::testing::TestWithParam<AreaCase> {};

// The laid-out list keeps 4 from its edge and is centred along it. For the area (0, 24, 1440, 850)
// the bottom edge is 874, so y = 874 - 4 - 70 = 800 and x = (1440 - 392) / 2 = 524. On the right
// of an area ending at 1300, x = 1300 - 4 - 70 = 1226. A recorded list keeps its own x unless that
// falls outside the area: 620 is pushed to 700 when the area begins there.
TEST_P(SimulatedDockAreaTest, TheListKeepsToTheAreasEdge) {
    const auto& c = GetParam();
    SimulatedMac mac;
    if (c.recorded) {
        auto parsed = Scenario::parse(R"({"screens": [{"frame": [0, 0, 1440, 900]}],
            "dock": {"running": true, "list": {"frame": [620, 826, 200, 70]},
                     "tiles": [{"bundleIdentifier": "com.apple.finder", "name": "Finder",
                                "frame": [630, 828, 60, 66], "image": [635, 836, 50, 50]}]}})");
        ASSERT_TRUE(parsed.scenario) << parsed.error;
        mac.load(*parsed.scenario);
    } else {
        mac.screens().setScreens({Screen{Rect(0, 0, 1440, 900), Rect(0, 0, 1440, 900)}});
    }
    // Orientation and area are both set before the relayout, so the frame compared below reflects
    // the two together.
    mac.dock().setOrientation(c.orientation);
    mac.dock().setArea(c.area);
    mac.dock().relayout();
    mac.runUntilIdle();
    // Stops the test when there is no list frame, because the next line dereferences it.
    ASSERT_TRUE(mac.dock().listFrame());
    EXPECT_EQ(*mac.dock().listFrame(), c.expected);
    // In the recorded document the tile starts at (630, 828) and the list at (620, 826), so the
    // offsets 10 and 2 must survive the move.
    if (c.recorded) {
        // The tiles move with the list.
        EXPECT_DOUBLE_EQ(mac.dock().tileFrame(0)->x - c.expected.x, 10);
        EXPECT_DOUBLE_EQ(mac.dock().tileFrame(0)->y - c.expected.y, 2);
    }
}

// Four standard tiles, a separator and two more items lay out 4 * 60 + 12 + 2 * 60 + 20 = 392
// long and 70 thick.
INSTANTIATE_TEST_SUITE_P(
    Areas, SimulatedDockAreaTest,
    ::testing::Values(
        AreaCase{"bottomAbovePanel", "bottom", false, Rect(0, 24, 1440, 850), Rect(524, 800, 392, 70)},
        AreaCase{"bottomInALeftShiftedArea", "bottom", false, Rect(200, 0, 1240, 900),
                 Rect(624, 826, 392, 70)},
        AreaCase{"leftBesideAPanel", "left", false, Rect(100, 0, 1340, 900), Rect(104, 254, 70, 392)},
        AreaCase{"rightBesideAPanel", "right", false, Rect(0, 0, 1300, 900), Rect(1226, 254, 70, 392)},
        AreaCase{"recordedAbovePanel", "bottom", true, Rect(0, 0, 1440, 874), Rect(620, 800, 200, 70)},
        AreaCase{"recordedPushedInsideANarrowArea", "bottom", true, Rect(700, 0, 740, 874),
                 Rect(700, 800, 200, 70)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rivurazi::sim
