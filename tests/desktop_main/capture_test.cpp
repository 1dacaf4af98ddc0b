// What the program puts on screen, seen in its own captures: the plate behind the simulated Dock
// and the dots above it, where the core places them on the simulated Mac.
#include <gtest/gtest.h>

#include <QImage>

#include "app/app_delegate.h"
#include "app/app_services.h"
#include "backends/desktop/drawing/drawing_test_support.h"
#include "backends/simulated/simulated_mac.h"
#include "desktop_main/program_run.h"
#include "overlay/dock_background_controller.h"
#include "overlay/dock_indicator_controller.h"
#include "overlay/shown_dots.h"
#include "settings/app_settings.h"

namespace rivurazi::desktop {
namespace {

constexpr double kScreenHeight = 900;

// A recorded bottom Dock on a 1440 × 900 screen: Finder and Mail run, Safari and Notes do not.
// Frames are in accessibility space (y down).
constexpr const char* kRecordedBottomDock = R"({
  "screens": [{"frame": [0, 0, 1440, 900], "visibleFrame": [0, 80, 1440, 795]}],
  "dockPreferences": {"orientation": "bottom", "tilesize": 48, "show-process-indicators": true},
  "dock": {
    "relaunchDelay": 0.3, "listFillDelay": 0.1,
    "list": {"frame": [420, 826, 394, 70]},
    "tiles": [
      {"bundleIdentifier": "com.apple.finder", "name": "Finder", "frame": [430, 828, 60, 66], "image": [435, 836, 50, 50]},
      {"bundleIdentifier": "com.apple.Safari", "name": "Safari", "frame": [490, 828, 60, 66], "image": [495, 836, 50, 50]},
      {"bundleIdentifier": "com.apple.mail", "name": "Mail", "frame": [550, 828, 60, 66], "image": [555, 836, 50, 50]},
      {"bundleIdentifier": "com.apple.Notes", "name": "Notes", "frame": [610, 828, 60, 66], "image": [615, 836, 50, 50]},
      {"subrole": "AXSeparatorDockItem", "frame": [670, 828, 14, 66]},
      {"subrole": "AXFolderDockItem", "name": "Downloads", "url": "file:///Users/user/Downloads/", "frame": [684, 828, 60, 66], "image": [689, 836, 50, 50]},
      {"subrole": "AXTrashDockItem", "name": "Trash", "frame": [744, 828, 60, 66], "image": [749, 836, 50, 50]}
    ]
  },
  "apps": [
    {"bundleIdentifier": "com.apple.finder", "name": "Finder", "path": "/System/Library/CoreServices/Finder.app", "running": true, "icon": {"color": "#2F8CEB", "glyph": "F"}},
    {"bundleIdentifier": "com.apple.Safari", "name": "Safari", "path": "/Applications/Safari.app", "icon": {"color": "#1C7CD6", "glyph": "S"}},
    {"bundleIdentifier": "com.apple.mail", "name": "Mail", "path": "/System/Applications/Mail.app", "running": true, "icon": {"color": "#3D9BF5", "glyph": "M"}},
    {"bundleIdentifier": "com.apple.Notes", "name": "Notes", "path": "/System/Applications/Notes.app", "icon": {"color": "#F5C51C", "glyph": "N"}}
  ]
})";

// A laid-out Dock of the standard Mac's applications on one side of the screen.
std::string sideDock(const char* orientation) {
    return std::string(R"({
      "screens": [{"frame": [0, 0, 1440, 900]}],
      "dockPreferences": {"orientation": ")") +
           orientation + R"(", "tilesize": 48, "show-process-indicators": true},
      "dock": {"relaunchDelay": 0.3, "listFillDelay": 0.1, "tiles": [
        {"bundleIdentifier": "com.apple.finder", "name": "Finder"},
        {"bundleIdentifier": "com.apple.Safari", "name": "Safari"},
        {"bundleIdentifier": "com.apple.mail", "name": "Mail"},
        {"subrole": "AXSeparatorDockItem"},
        {"subrole": "AXTrashDockItem", "name": "Trash"}]}
    })";
}

// What the core draws for a scenario on the simulated Mac: the plate's frame and the dots'
// centres, in window-server space.
struct Expected {
    Rect plate;
    std::vector<Point> dots;
    std::vector<Rect> icons;  // accessibility space, in tile order
};

Expected onTheSimulatedMac(const std::string& scenario, const std::map<std::string, Value>& settings) {
    sim::SimulatedMac mac;
    auto parsed = sim::Scenario::parse(scenario);
    EXPECT_TRUE(parsed.scenario) << parsed.error;
    mac.load(*parsed.scenario);
    for (const auto& [key, value] : settings) mac.defaults().set(key, value);
    AppServices services(mac);
    auto delegate = AppDelegate::make(services);
    delegate->applicationDidFinishLaunching();
    mac.advance(seconds(6));

    Expected e;
    e.plate = delegate->backgroundController().window().frame();
    const Rect window = delegate->indicatorController().window().frame();
    for (const auto& dot : test::shownDots(delegate->indicatorController().window().window()))
        e.dots.push_back({window.x + dot.center.x, window.y + dot.center.y});
    for (std::size_t i = 0; i < mac.dock().tileCount(); ++i)
        e.icons.push_back(mac.dock().imageFrame(i).value_or(mac.dock().tileFrame(i).value_or(Rect())));
    return e;
}

// The colour of the capture at a window-server point.
QColor at(const QImage& shot, double x, double yUp) {
    return testing::pixelDown(shot, x, kScreenHeight - yUp);
}
std::string text(const QColor& c) {
    return "rgb(" + std::to_string(c.red()) + ", " + std::to_string(c.green()) + ", " +
           std::to_string(c.blue()) + ")";
}
bool isRed(const QColor& c) {
    return c.red() > 235 && c.green() < 25 && c.blue() < 25;
}
bool isDark(const QColor& c) {
    return std::max({c.red(), c.green(), c.blue()}) < 80;
}
bool isWhite(const QColor& c) {
    return std::min({c.red(), c.green(), c.blue()}) > 225;
}

class CaptureTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(run_.isReady()); }

    // Runs the program on `scenario` with the settings written through rivurazi-defaults first. The
    // capture waits out the launch: the Dock restart that puts its indicator setting in place
    // (a fraction of a second with this scenario's delays) and the refresh burst after it.
    QImage capture(const std::string& scenario, const std::map<std::string, QStringList>& settings,
                   const std::string& name) {
        run_.writeFile("scenario.json", scenario);
        for (const auto& [key, typedValue] : settings) {
            EXPECT_EQ(run_.tool(QStringList{"write", "app.rivurazi.Rivurazi", QString::fromStdString(key)} +
                                typedValue),
                      0)
                << key;
        }
        run_.start({{"RIVURAZI_SCENARIO", run_.path("scenario.json")},
                    {"RIVURAZI_CAPTURE", run_.path("shot.png")},
                    {"RIVURAZI_CAPTURE_AFTER", "3.5"}});
        EXPECT_EQ(run_.finish(), 0) << run_.err();
        QImage shot(run_.path("shot.png"));
        EXPECT_EQ(shot.size(), QSize(1440, 900));
        testing::savePng(shot, name);
        return shot;
    }

    testing::ProgramRun run_;
};

// The built-in "Dot line" style: a black plate with a white band at the screen edge, and a red
// dot (the colour set from outside) under each running application where the core puts it.
TEST_F(CaptureTest, DotLinePlateAndRedDotsOnARecordedBottomDock) {
    const auto expected =
        onTheSimulatedMac(kRecordedBottomDock, {{keys::kIndicatorColorHex, Value("#FF0000")}});
    ASSERT_EQ(expected.dots.size(), 2u);
    const QImage shot = capture(kRecordedBottomDock, {{keys::kIndicatorColorHex, {"-string", "#FF0000"}}},
                                "capture_dot_line_bottom");
    testing::saveZoomedPng(shot, QRect(420, 820, 260, 80), 4, "capture_dot_line_bottom_zoomed");

    // Between the Finder and Safari icons: black facing the screen, white at its edge.
    const double gapX = 490;
    const Rect& p = expected.plate;
    EXPECT_TRUE(isDark(at(shot, gapX, p.minY() + p.height * 0.75)))
        << text(at(shot, gapX, p.minY() + p.height * 0.75));
    EXPECT_TRUE(isWhite(at(shot, gapX, p.minY() + p.height * 0.12)))
        << text(at(shot, gapX, p.minY() + p.height * 0.12));
    // Just above the plate the desktop shows again.
    EXPECT_FALSE(isDark(at(shot, gapX, p.maxY() + 6)));

    for (const Point& dot : expected.dots)
        EXPECT_TRUE(isRed(at(shot, dot.x, dot.y))) << dot << text(at(shot, dot.x, dot.y));
    // Safari and Notes do not run: nothing red under their icons at the dots' height.
    for (std::size_t tile : {1u, 3u}) {
        const double x = expected.icons[tile].midX();
        for (double dy = -2; dy <= 2; dy += 1)
            EXPECT_FALSE(isRed(at(shot, x, expected.dots[0].y + dy))) << "tile " << tile;
    }
}

TEST_F(CaptureTest, SwitchedOffThereIsNoPlate) {
    const auto expected = onTheSimulatedMac(kRecordedBottomDock, {});
    const QImage shot = capture(kRecordedBottomDock, {{keys::kEnabled, {"-bool", "NO"}}}, "capture_disabled");
    const Rect& p = expected.plate;
    EXPECT_FALSE(isDark(at(shot, 490, p.minY() + p.height * 0.75)));
    EXPECT_FALSE(isWhite(at(shot, 490, p.minY() + p.height * 0.12)));
}

// On a side Dock the plate stands at that side of the screen, with the white line at the edge.
TEST_F(CaptureTest, SideDocksHaveThePlateOnTheirSideWithTheLineAtTheEdge) {
    for (const char* side : {"left", "right"}) {
        SCOPED_TRACE(side);
        const auto scenario = sideDock(side);
        const auto expected = onTheSimulatedMac(scenario, {});
        const Rect& p = expected.plate;
        const bool left = std::string(side) == "left";
        EXPECT_GT(p.height, p.width);
        EXPECT_EQ(p.midX() < 720, left);

        const QImage shot = capture(scenario, {}, std::string("capture_dock_") + side);
        // Between the first two icons (accessibility y down, so converted).
        const double gapY = kScreenHeight - (expected.icons[0].maxY() + expected.icons[1].minY()) / 2;
        const double edgeX = left ? p.minX() + p.width * 0.12 : p.maxX() - p.width * 0.12;
        const double innerX = left ? p.maxX() - p.width * 0.25 : p.minX() + p.width * 0.25;
        EXPECT_TRUE(isWhite(at(shot, edgeX, gapY))) << text(at(shot, edgeX, gapY));
        EXPECT_TRUE(isDark(at(shot, innerX, gapY))) << text(at(shot, innerX, gapY));
    }
}

// Quitting from outside while our dots have replaced the Dock's own indicators puts those back.
TEST_F(CaptureTest, SigtermWhileTheDocksIndicatorsAreHiddenPutsThemBack) {
    run_.writeFile("scenario.json", kRecordedBottomDock);
    ASSERT_EQ(run_.tool({"write", "app.rivurazi.Rivurazi", keys::kHideAppleIndicators, "-bool", "YES"}), 0);
    run_.start({{"RIVURAZI_SCENARIO", run_.path("scenario.json")}, {"RIVURAZI_CAPTURE_AFTER", "60"}});
    ASSERT_TRUE(run_.waitUntil([&] { return run_.dockShowsIndicators() == false; })) << run_.err();
    run_.terminate();
    ASSERT_EQ(run_.finish(), 0) << run_.err();
    EXPECT_EQ(run_.dockShowsIndicators(), true);
}

}  // namespace
}  // namespace rivurazi::desktop
