// The update framework's stand-in: it says what is installed and that there is no feed.
#include "backends/desktop/desktop_software_update.h"

#include <gtest/gtest.h>

#include "backends/desktop/desktop_test_support.h"
#include "backends/simulated/captured_log.h"
#include "drawing/drawing_test_support.h"

namespace rivurazi::desktop {
namespace {

using testing::waitFor;

struct Delegate : UpdateUserDriverDelegate {
    bool supportsGentleScheduledUpdateReminders() const override { return true; }
    void willHandleShowingUpdate() override { ++showings; }
    int showings = 0;
};

TEST(DesktopSoftwareUpdateTest, StartingTheUpdaterIsLoggedAndNeedsNoWindow) {
    sim::CapturedLog log;
    DesktopSoftwareUpdate updates(BundleInfo{"app.rivurazi.Rivurazi", "1.0.0", "7"}, log);
    auto started = updates.makeStandardUpdaterController(true, nullptr);
    auto quiet = updates.makeStandardUpdaterController(false, nullptr);
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_EQ(log.records()[0].category, "update");
    EXPECT_EQ(log.records()[0].rendered,
              "updater started for version 1.0.0 (7); this build has no update feed");
    EXPECT_EQ(updates.window(), nullptr);
}

// A check names the installed version, says plainly there is no feed, and asks the program to
// come forward first; a second check brings back the same window.
TEST(DesktopSoftwareUpdateTest, UserCheckShowsTheVersionAndThatThereIsNoFeed) {
    sim::CapturedLog log;
    Delegate delegate;
    DesktopSoftwareUpdate updates(BundleInfo{"app.rivurazi.Rivurazi", "1.0.0", "7"}, log);
    auto controller = updates.makeStandardUpdaterController(true, &delegate);
    controller->checkForUpdates();
    ASSERT_NE(updates.window(), nullptr);
    ASSERT_TRUE(waitFor([&] { return updates.window()->isVisible(); }));
    EXPECT_EQ(delegate.showings, 1);
    EXPECT_EQ(updates.window()->windowTitle(), "Software Update");
    EXPECT_EQ(updates.window()->headline(), "Rivurazi 1.0.0 (7) is installed.");
    EXPECT_TRUE(updates.window()->explanation().contains("no update feed"));
    EXPECT_FALSE(updates.window()->isModal());
    testing::savePng(updates.window()->grab().toImage(), "no_update_feed_window");

    auto* first = updates.window();
    updates.window()->close();
    controller->checkForUpdates();
    EXPECT_EQ(updates.window(), first);
    EXPECT_TRUE(updates.window()->isVisible());
    EXPECT_EQ(delegate.showings, 2);
    updates.window()->close();
}

}  // namespace
}  // namespace rivurazi::desktop
