#include "backends/desktop/dock/dock_area.h"

#include <gtest/gtest.h>

namespace rivurazi::desktop {
namespace {

// A 1440 x 900 screen (window-server space, y up) whose desktop keeps 24 pixels at the top for a
// strip and 26 at the bottom for a task bar.
const Rect kFrame(0, 0, 1440, 900);
const Rect kWorkArea(0, 26, 1440, 850);

TEST(DockAreaTest, TheWorkAreaInAccessibilitySpaceOrNoneWhenTheDesktopTellsNone) {
    EXPECT_EQ(DockArea::of({Screen{kFrame, kWorkArea}}), Rect(0, 24, 1440, 850));
    EXPECT_EQ(DockArea::of({Screen{kFrame, kFrame}}), std::nullopt);
    EXPECT_EQ(DockArea::of({}), std::nullopt);
}

struct ReportCase {
    const char* name;
    std::vector<Screen> desktop;
    std::vector<Screen> hints;
    std::optional<Rect> list;  // accessibility space
    Rect visible;              // the primary screen's visible frame the program is told
};

class DockAreaReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(DockAreaReportTest, TheVisibleFrameLeavesOutTheDocksSide) {
    const auto& c = GetParam();
    const auto screens = DockArea::reported(c.desktop, c.hints, c.list);
    ASSERT_EQ(screens.size(), c.desktop.size());
    EXPECT_EQ(screens.front().frame, c.desktop.front().frame);
    EXPECT_EQ(screens.front().visibleFrame, c.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DockAreaReportTest,
    ::testing::Values(
        // The Dock 800..870 sits above the task bar: the visible frame ends at the Dock's top.
        ReportCase{"bottomDockAboveATaskBar",
                   {Screen{kFrame, kWorkArea}},
                   {},
                   Rect(524, 800, 392, 70),
                   Rect(0, 100, 1440, 776)},
        ReportCase{
            "leftDock", {Screen{kFrame, kWorkArea}}, {}, Rect(4, 254, 70, 392), Rect(74, 26, 1366, 850)},
        ReportCase{
            "rightDock", {Screen{kFrame, kWorkArea}}, {}, Rect(1366, 254, 70, 392), Rect(0, 26, 1366, 850)},
        ReportCase{"noDockYet", {Screen{kFrame, kWorkArea}}, {}, std::nullopt, kWorkArea},
        // Offscreen the desktop tells nothing: the scenario's own visible frame stands.
        ReportCase{"hintWhereTheDesktopTellsNothing",
                   {Screen{kFrame, kFrame}},
                   {Screen{kFrame, Rect(0, 80, 1440, 795)}},
                   Rect(524, 826, 392, 70),
                   Rect(0, 80, 1440, 795)},
        ReportCase{"hintForAnotherScreenIsNotTaken",
                   {Screen{kFrame, kFrame}},
                   {Screen{Rect(0, 0, 1280, 800), Rect(0, 80, 1280, 695)}},
                   Rect(524, 826, 392, 70),
                   Rect(0, 74, 1440, 826)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DockAreaTest, OnlyThePrimaryScreenLosesTheDocksSide) {
    const Screen second{Rect(1440, 0, 1280, 800), Rect(1440, 0, 1280, 780)};
    const auto screens = DockArea::reported({Screen{kFrame, kWorkArea}, second}, {}, Rect(524, 800, 392, 70));
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[1], second);
}

}  // namespace
}  // namespace rivurazi::desktop
