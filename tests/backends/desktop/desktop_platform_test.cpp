#include "backends/desktop/desktop_platform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <thread>

#include "backends/desktop/desktop_test_support.h"
#include "backends/desktop/shell/tray_status_item.h"
#include "build_config.h"
#include "widgets/toggle_switch.h"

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
    ASSERT_FALSE(platform.arguments().empty());
    EXPECT_EQ(platform.arguments().front(), QCoreApplication::arguments().front().toStdString());

    // Written behind the main thread, soon after.
    platform.standardDefaults().set("enabled", Value(true));
    EXPECT_TRUE(waitFor([this] { return std::filesystem::exists(fileOf(build::kBundleIdentifier)); }));
}

TEST_F(DesktopPlatformTest, SerialQueuesRunOffTheMainThreadAndHopBack) {
    DesktopPlatform platform(quiet());
    auto queue = platform.makeSerialQueue("apple-indicators");
    bool landed = false;
    queue->async([&] {
        EXPECT_TRUE(queue->isCurrent());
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
    platform.notificationCenter().post({"other", {}, {}});
    EXPECT_EQ(got, std::vector<std::string>{"local"});
    ASSERT_TRUE(waitFor([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<std::string>{"local", "distributed"}));
}

TEST_F(DesktopPlatformTest, DarwinObserversHearPostsFromAnyThreadUntilCancelled) {
    DesktopPlatform platform(quiet());
    std::atomic<int> heard{0};
    auto token = platform.darwinNotificationCenter().addObserver("app.rivurazi.Rivurazi",
                                                                 [&](const std::string&) { ++heard; });
    std::thread([&] { platform.darwinNotificationCenter().post("app.rivurazi.Rivurazi"); }).join();
    platform.darwinNotificationCenter().post("com.apple.dock");
    token.reset();
    platform.darwinNotificationCenter().post("app.rivurazi.Rivurazi");
    EXPECT_EQ(heard.load(), 1);
}

// Without a system tray (as offscreen) the status item goes on the menu-bar strip, which the
// screen's captures show at its level once it holds a visible item.
TEST_F(DesktopPlatformTest, WithoutATrayTheStatusItemGoesOnTheMenuBarStrip) {
    DesktopPlatform platform(quiet());
    auto item = platform.statusBar().makeStatusItem(StatusBar::kSquareLength);
    EXPECT_TRUE(item->hasButton());
    item->setButtonImage("dock.rectangle", "Rivurazi");
    auto windows = platform.screenWindows();
    ASSERT_EQ(windows.size(), 2u);  // the Dock's and the strip's
    const auto& strip = windows.back();
    EXPECT_EQ(strip->configuration().level, WindowLevel::of(WindowLevelKey::mainMenu));
    EXPECT_TRUE(strip->isVisible());
    item->setVisible(false);
    EXPECT_FALSE(strip->isVisible());
}

// Screens are Qt's, in window-server space (y up from the primary screen's bottom). Where Qt
// cannot tell the visible frame, the scenario's hint for the same screen gives it.
TEST_F(DesktopPlatformTest, ScreensAreQtsInWindowServerSpace) {
    const QRect qt = QGuiApplication::primaryScreen()->geometry();
    const Rect frame(0, 0, qt.width(), qt.height());
    const Rect visible(0, 40, qt.width(), qt.height() - 64);
    EXPECT_EQ(QtScreenList::current().front().frame, frame);
    EXPECT_EQ(QtScreenList::current({Screen{frame, visible}}).front().visibleFrame, visible);
    EXPECT_EQ(QtScreenList::current({Screen{Rect(0, 0, 1, 1), visible}}).front().visibleFrame, frame);

    DesktopPlatform platform(quiet());
    auto scenario = sim::Scenario::standard();
    scenario.screens = {Screen{frame, visible}};
    platform.loadScenario(scenario, DockHost::PreferenceWrite::all);
    EXPECT_EQ(platform.screens().screens(), (std::vector<Screen>{Screen{frame, visible}}));
    // The offscreen pointer goes where the scenario puts it.
    scenario.mouse = Point{100, 50};
    platform.loadScenario(scenario, DockHost::PreferenceWrite::all);
    EXPECT_EQ(platform.screens().mouseLocation(), (Point{100, 50}));
}

// The Dock's preferences live in their own defaults file beside the program's, the Dock shows
// as a window at its level, and the stand-in "killall" restarts only the simulated Dock.
TEST_F(DesktopPlatformTest, TheDockIsASimulatedProcessWithItsOwnDomainAndWindow) {
    DesktopPlatform platform(quiet());
    EXPECT_EQ(platform.systemMajorVersion(), 26);
    platform.dockPreferences().setValue("orientation", Value("left"));
    EXPECT_TRUE(platform.dockPreferences().synchronize());
    EXPECT_TRUE(std::filesystem::exists(fileOf("com.apple.dock")));
    EXPECT_EQ(platform.dockWindow().window().configuration().level, WindowLevel::dock());
    EXPECT_TRUE(platform.dockWindow().window().isVisible());
    auto windows = platform.windowServer().windows();
    EXPECT_EQ(windows.size(), 1u);  // the Dock's; the program has made none yet

    auto docks = platform.workspace().runningApplications(kDockBundleIdentifier);
    ASSERT_EQ(docks.size(), 1u);
    EXPECT_EQ(platform.processRunner().run("/usr/bin/killall", {"Dock"}), 0);
    EXPECT_TRUE(docks.front()->isTerminated());
}

// Without trust, a prompting check shows the system's prompt once; the Accessibility pane's
// switch grants trust to the simulated Mac. Only web and mail links would leave the program,
// and none does without a display.
TEST_F(DesktopPlatformTest, TrustComesFromThePrivacyPane) {
    DesktopPlatform platform(quiet());
    auto scenario = sim::Scenario::standard();
    scenario.trusted = false;
    platform.loadScenario(scenario, DockHost::PreferenceWrite::all);
    EXPECT_FALSE(platform.accessibility().isProcessTrustedPrompting());
    EXPECT_TRUE(platform.trustPrompt().wasShown());
    EXPECT_FALSE(platform.accessibility().isProcessTrusted());

    auto pane =
        Url::fromText("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility");
    EXPECT_TRUE(platform.workspace().openURL(*pane));
    EXPECT_TRUE(platform.privacyPane().isVisible());
    QTest::mouseClick(&platform.privacyPane().trustSwitch(), Qt::LeftButton);
    EXPECT_TRUE(platform.accessibility().isProcessTrusted());

    EXPECT_FALSE(platform.workspace().openURL(*Url::fromText("https://rivurazi.app")));  // offscreen
    EXPECT_FALSE(platform.workspace().openURL(Url::fileUrl("/usr/bin/xterm", false)));
}

TEST(TrayStatusItemTest, DockSymbolDrawsAScreenWithADockStrip) {
    auto icon = TrayStatusItem::iconFor("dock.rectangle");
    QImage shown(64, 64, QImage::Format_ARGB32_Premultiplied);
    shown.fill(QColor(40, 40, 48));  // a dark menu bar
    QPainter(&shown).drawPixmap(0, 0, icon.pixmap(64, 64));
    shown.save(QString(RIVURAZI_TEST_OUTPUT_DIR) + "/tray_icon.png");
    auto lit = [&](int x, int y) { return qGray(shown.pixel(x, y)) > 200; };
    EXPECT_TRUE(lit(32, 42));   // the Dock strip
    EXPECT_TRUE(lit(6, 32));    // the outline's left edge
    EXPECT_FALSE(lit(32, 26));  // an empty screen above the strip
    EXPECT_FALSE(lit(32, 4));   // above the outline
}

// The Dock glyph is a template: drawn in a colour that stands out on whatever tray it sits in.
TEST(TrayStatusItemTest, TheGlyphStandsOutOnLightAndDarkTrays) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const auto contrast = [&](const QColor& a, const QColor& b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    // White, icewm's and trayer's greys, the middle grey where both inks do worst, dark, black.
    for (const QColor tray :
         {QColor(255, 255, 255), QColor(212, 208, 200), QColor(192, 192, 192), QColor(118, 118, 118),
          QColor(128, 128, 128), QColor(32, 32, 36), QColor(0, 0, 0)}) {
        const QColor ink = TrayStatusItem::inkOn(tray);
        EXPECT_GE(contrast(ink, tray), 4.5) << tray.name().toStdString();
        QImage shown(32, 32, QImage::Format_ARGB32_Premultiplied);
        shown.fill(tray);
        QPainter(&shown).drawPixmap(0, 0, TrayStatusItem::iconFor("dock.rectangle", ink).pixmap(32, 32));
        EXPECT_GE(contrast(shown.pixelColor(16, 21), tray), 3.0)
            << "the Dock strip on " << tray.name().toStdString();
    }
}

}  // namespace
}  // namespace rivurazi::desktop
