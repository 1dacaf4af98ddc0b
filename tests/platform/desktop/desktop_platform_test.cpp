/*
 * Runs the real desktop platform through its public services: bundle data, defaults, queues, the
 * three notification centres and the status item. Each platform test builds its own instance in
 * the test body, after the base fixture has prepared a configuration folder. What arrives through
 * the main loop is awaited with waitFor; what is checked without it must already have happened
 * when the call returns. The last test needs no platform and examines the drawn tray icon pixel by
 * pixel.
 */
#include "platform/desktop/desktop_platform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <thread>

#include "build_config.h"
#include "platform/desktop/desktop_test_support.h"
#include "platform/desktop/tray_status_item.h"

namespace rivurazi::desktop {
namespace {

using testing::waitFor;

class DesktopPlatformTest : public testing::FreshConfigHome {
  protected:
    DesktopPlatform::Options quiet() {
        DesktopPlatform::Options o;
        o.log = DesktopLogSink::Options{nullptr, false};
        return o;
    }
};

TEST_F(DesktopPlatformTest, DescribesTheProgramAndKeepsItsDefaultsUnderTheBundleIdentifier) {
    DesktopPlatform platform(quiet());
    EXPECT_EQ(platform.mainBundle().identifier, std::string(build::kBundleIdentifier));
    EXPECT_EQ(platform.mainBundle().shortVersion, build::kShortVersion);
    EXPECT_EQ(platform.mainBundle().version, build::kBuildNumber);
    // Stops the test here when the list is empty, since front() on an empty list is undefined.
    ASSERT_FALSE(platform.arguments().empty());
    EXPECT_EQ(platform.arguments().front(), QCoreApplication::arguments().front().toStdString());

    platform.standardDefaults().set("enabled", Value(true));
    // Nothing flushes or waits in between, so the file must exist by the time set returns.
    EXPECT_TRUE(std::filesystem::exists(fileOf(build::kBundleIdentifier)));
}

TEST_F(DesktopPlatformTest, SerialQueuesRunOffTheMainThreadAndHopBack) {
    DesktopPlatform platform(quiet());
    auto queue = platform.makeSerialQueue("apple-indicators");
    // Needs no atomic: the task posted to the main loop writes it on the thread that waits for it
    // below.
    bool landed = false;
    queue->async([&] {
        EXPECT_TRUE(queue->isCurrent());
        // On the main loop the queue is no longer current, so the flag turns true only if the task
        // really changed threads.
        platform.mainLoop().post([&] { landed = !queue->isCurrent(); });
    });
    ASSERT_TRUE(waitFor([&] { return landed; }));
}

TEST_F(DesktopPlatformTest, InProcessCentreIsSynchronousAndDistributedWaitsForTheLoop) {
    DesktopPlatform platform(quiet());
    std::vector<std::string> got;
    auto a =
        platform.notificationCenter().addObserver("N", [&](const Notification&) { got.push_back("local"); });
    auto b = platform.distributedNotificationCenter().addObserver(
        "ApplePrefsChangedNotification", [&](const Notification&) { got.push_back("distributed"); });
    auto gone = platform.distributedNotificationCenter().addObserver(
        "ApplePrefsChangedNotification", [&](const Notification&) { got.push_back("removed"); });

    platform.distributedNotificationCenter().post({"ApplePrefsChangedNotification", {}, {}});
    gone.reset();  // removed after posting, before delivery: not called
    platform.notificationCenter().post({"N", {}, {}});
    // Has no observer, so it must add nothing to the list.
    platform.notificationCenter().post({"other", {}, {}});
    // The distributed post was made first, yet only the in-process observer has run, because the
    // loop has not turned since.
    EXPECT_EQ(got, std::vector<std::string>{"local"});
    ASSERT_TRUE(waitFor([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<std::string>{"local", "distributed"}));
}

TEST_F(DesktopPlatformTest, DarwinObserversHearPostsFromAnyThreadUntilCancelled) {
    DesktopPlatform platform(quiet());
    // Atomic because the callback may run on the posting thread.
    std::atomic<int> heard{0};
    auto token = platform.darwinNotificationCenter().addObserver("app.rivurazi.Rivurazi",
                                                                 [&](const std::string&) { ++heard; });
    // Joined before going on, so this post has finished before the token is cancelled.
    std::thread([&] { platform.darwinNotificationCenter().post("app.rivurazi.Rivurazi"); }).join();
    platform.darwinNotificationCenter().post("com.apple.dock");
    token.reset();
    platform.darwinNotificationCenter().post("app.rivurazi.Rivurazi");
    // Of three posts one counts: the second has another name and the third follows the
    // cancellation.
    EXPECT_EQ(heard.load(), 1);
}

TEST_F(DesktopPlatformTest, StatusItemWithoutATrayKeepsItsStateAndHasNoButton) {
    DesktopPlatform platform(quiet());
    auto item = platform.statusBar().makeStatusItem(StatusBar::kSquareLength);
    EXPECT_FALSE(item->hasButton());  // the offscreen platform has no tray
    EXPECT_TRUE(item->isVisible());
    // Visibility is remembered by the item itself, so it changes even with no tray to show it.
    item->setVisible(false);
    EXPECT_FALSE(item->isVisible());
}

TEST(TrayStatusItemTest, DockSymbolDrawsAScreenWithADockStrip) {
    auto icon = TrayStatusItem::iconFor("dock.rectangle");
    QImage shown(64, 64, QImage::Format_ARGB32_Premultiplied);
    shown.fill(QColor(40, 40, 48));  // a dark menu bar
    // The painter is a temporary that ends with this statement, so the drawing is complete before
    // the image is saved and read.
    QPainter(&shown).drawPixmap(0, 0, icon.pixmap(64, 64));
    shown.save(QString(RIVURAZI_TEST_OUTPUT_DIR) + "/tray_icon.png");
    // The background's grey value is 41, far below 200, so a lit pixel must come from the icon.
    auto lit = [&](int x, int y) { return qGray(shown.pixel(x, y)) > 200; };
    EXPECT_TRUE(lit(32, 42));   // the Dock strip
    EXPECT_TRUE(lit(6, 32));    // the outline's left edge
    EXPECT_FALSE(lit(32, 26));  // an empty screen above the strip
    EXPECT_FALSE(lit(32, 4));   // above the outline
}

}  // namespace
}  // namespace rivurazi::desktop
