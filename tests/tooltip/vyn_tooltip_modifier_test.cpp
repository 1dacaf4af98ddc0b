// The tooltip on a control, on virtual time: the half-second delay, hiding on press and on
// suppression, following the control, one shared panel, one placement per turn.
#include "tooltip/vyn_tooltip_modifier.h"

#include "support/tooltip_panel_window.h"
#include "tooltip/tooltip_fixture.h"
#include "tooltip/vyn_tooltip_bubble.h"
#include "tooltip/vyn_tooltip_geometry.h"

namespace rivurazi::testing {
namespace {

using ui::VynTooltipModifier;
using ui::VynTooltipPlacement;

constexpr const char* kText = "Soft glow around each dot.";
constexpr double kRoom = ui::tooltip_geometry::kShadowRoom;

using VynTooltipModifierTest = TooltipTest;

// The panel's window for `text` centred on `anchor`, its bubble 8 points below the anchor (or
// above it), in the whole pixels the window gets.
QRect placedFor(const std::string& text, const Rect& anchor, bool below) {
    const Size bubble = ui::measureBubble(text);
    const double width = bubble.width + 2 * kRoom;
    const double height = bubble.height + 2 * kRoom;
    // Screen space here grows upwards and y is the panel's bottom edge. With a shadow margin of 16
    // on each side, an anchor at y 400 and 20 high and a bubble 27 high give 400 − 8 − 27 − 16 =
    // 349 below and 420 + 8 + 16 = 444 above.
    const double y = below ? anchor.minY() - 8 - bubble.height - kRoom : anchor.maxY() + 8 + kRoom;
    // Nothing is clamped to the screen, so the result holds only for controls far enough from its
    // edges.
    return ui::tooltip_screen_space::toQtPixels(Rect(anchor.midX() - width / 2, y, width, height));
}

TEST_F(VynTooltipModifierTest, ShowsHalfASecondAfterThePointerRestsAndNotIfItLeavesSooner) {
    attach(*first, {.text = kText});
    enter(*first);
    // The checks fall at 0.49 s and 0.51 s, either side of the half-second delay, so a shift of
    // more than a hundredth of a second shows.
    mac.advance(seconds(0.49));
    EXPECT_FALSE(panelShown());
    mac.advance(seconds(0.02));
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(tooltip_panel::text(), kText);

    leave(*first);
    mac.runUntilIdle();
    EXPECT_FALSE(panelShown());

    enter(*first);
    mac.advance(seconds(0.4));
    leave(*first);
    // Leaving called the pending show off: nothing waits on the main loop.
    EXPECT_FALSE(mac.timeline().nextDueTime());
    mac.advance(seconds(1));
    EXPECT_FALSE(panelShown());
}

TEST_F(VynTooltipModifierTest, EmptyTextAttachesNothing) {
    EXPECT_EQ(attach(*first, {.text = ""}), nullptr);
    EXPECT_EQ(VynTooltipModifier::of(*first), nullptr);
    // The window has to be null, not just hidden: without a modifier, hovering must not get as far
    // as creating the panel.
    hoverToShow(*first);
    EXPECT_EQ(tooltip_panel::window(), nullptr);
}

TEST_F(VynTooltipModifierTest, OnlyAboveGoesAboveTheControl) {
    const std::pair<VynTooltipPlacement, bool> cases[] = {
        {VynTooltipPlacement::above, false},
        {VynTooltipPlacement::below, true},
        {VynTooltipPlacement::leading, true},
        {VynTooltipPlacement::trailing, true},
    };
    for (auto [placement, below] : cases) {
        SCOPED_TRACE(std::string(caseName(placement)));
        // Attaching again to the same control has to put the new placement in force, or the second
        // round would still find the panel above.
        attach(*first, {.text = kText, .placement = placement});
        hoverToShow(*first);
        ASSERT_TRUE(panelShown());
        EXPECT_EQ(tooltip_panel::window()->geometry(), placedFor(kText, anchorRect(*first), below));
        leave(*first);
        mac.runUntilIdle();
    }
}

TEST_F(VynTooltipModifierTest, PressHidesAtOnceAndReleaseBringsNothingBackUntilANewHover) {
    attach(*first, {.text = kText});
    hoverToShow(*first);
    ASSERT_TRUE(panelShown());

    QTest::mousePress(first, Qt::LeftButton);
    mac.runUntilIdle();
    EXPECT_FALSE(panelShown());
    QTest::mouseRelease(first, Qt::LeftButton);
    // One second is twice the hover delay and the pointer has not left, so this would catch a
    // release that restarts the wait.
    mac.advance(seconds(1));
    EXPECT_FALSE(panelShown());

    leave(*first);
    hoverToShow(*first);
    EXPECT_TRUE(panelShown());
}

// A push button accepts the press, so Qt does not pass it on to the row as a mouse event of its
// own; the tooltip has to notice presses on its control's children too.
TEST_F(VynTooltipModifierTest, PressOnAChildOfTheControlCounts) {
    auto* row = new QWidget(host.get());
    row->setGeometry(20, 150, 200, 40);
    auto* inner = new QPushButton(QStringLiteral("Inner"), row);
    inner->setGeometry(10, 5, 80, 30);
    row->show();
    attach(*row, {.text = kText});
    hoverToShow(*row);
    ASSERT_TRUE(panelShown());
    QTest::mousePress(inner, Qt::LeftButton);
    mac.runUntilIdle();
    EXPECT_FALSE(panelShown());
    QTest::mouseRelease(inner, Qt::LeftButton);
}

TEST_F(VynTooltipModifierTest, WithoutHideWhileInteractingAPressLeavesItShown) {
    attach(*first, {.text = kText, .hideWhileInteracting = false});
    hoverToShow(*first);
    QTest::mousePress(first, Qt::LeftButton);
    mac.runUntilIdle();
    EXPECT_TRUE(panelShown());
    QTest::mouseRelease(first, Qt::LeftButton);
}

TEST_F(VynTooltipModifierTest, SuppressionHidesAndLiftingItShowsNothingUntilANewHover) {
    auto* tooltip = attach(*first, {.text = kText});
    hoverToShow(*first);
    ASSERT_TRUE(panelShown());

    tooltip->setSuppressed(true);
    mac.runUntilIdle();
    EXPECT_FALSE(panelShown());
    tooltip->setSuppressed(false);
    // The pointer is still on the control; lifting suppression must not count as an arrival, even
    // after twice the delay.
    mac.advance(seconds(1));
    EXPECT_FALSE(panelShown());

    // While suppressed, resting on the control shows nothing either.
    tooltip->setSuppressed(true);
    leave(*first);
    hoverToShow(*first);
    EXPECT_FALSE(panelShown());

    tooltip->setSuppressed(false);
    leave(*first);
    hoverToShow(*first);
    EXPECT_TRUE(panelShown());
}

TEST_F(VynTooltipModifierTest, FollowsTheWindowButIgnoresAnUnchangedRectangle) {
    attach(*first, {.text = kText});
    hoverToShow(*first);
    ASSERT_TRUE(panelShown());
    const QRect placed = tooltip_panel::window()->geometry();
    EXPECT_EQ(placed, placedFor(kText, anchorRect(*first), true));

    // A move event that leaves the control where it was places nothing (no screen lookup).
    mac.screens().resetCounts();
    // Sent straight to the window with equal old and new positions: the event arrives, but the
    // control's rectangle is the one already placed.
    QMoveEvent same(host->pos(), host->pos());
    QApplication::sendEvent(host.get(), &same);
    mac.runUntilIdle();
    // Placing the panel looks up a screen, so a count of zero proves the request stopped before
    // placement, which equal geometry alone could not tell.
    EXPECT_EQ(mac.screens().lookupCount(), 0);
    EXPECT_EQ(tooltip_panel::window()->geometry(), placed);

    host->move(host->x() + 30, host->y() + 10);
    // Qt's events are delivered first so that any placement they request is waiting when the main
    // loop runs.
    QApplication::processEvents();
    mac.runUntilIdle();
    EXPECT_EQ(tooltip_panel::window()->geometry(), placed.translated(30, 10));
}

// The settings window's tabs are built as pages of their own and only then put into the window:
// the window the control ends up in is the one whose moves the bubble follows.
TEST_F(VynTooltipModifierTest, FollowsTheWindowItsPageWasPutIntoLater) {
    auto* page = new QWidget();
    auto* control = new QPushButton(QStringLiteral("Later"), page);
    control->setGeometry(20, 140, 120, 30);
    // At this point the page has no parent and is itself the control's window; setParent then
    // makes the host the window. A tooltip that kept the window it saw here would miss the move
    // below.
    attach(*control, {.text = kText});
    page->setParent(host.get());
    page->setGeometry(0, 0, 400, 300);
    page->show();
    hoverToShow(*control);
    ASSERT_TRUE(panelShown());
    const QRect placed = tooltip_panel::window()->geometry();

    host->move(host->x() + 30, host->y() + 10);
    QApplication::processEvents();
    mac.runUntilIdle();
    EXPECT_EQ(tooltip_panel::window()->geometry(), placed.translated(30, 10));
}

TEST_F(VynTooltipModifierTest, ManyRequestsInOneTurnPlaceOnce) {
    attach(*first, {.text = kText});
    hoverToShow(*first);
    ASSERT_TRUE(panelShown());
    mac.screens().resetCounts();
    // Five moves before the main loop runs make a single placement, taken at the last position: 5
    // pixels right of the start, not 1.
    for (int i = 1; i <= 5; ++i) host->move(host->x() + 1, host->y());
    QApplication::processEvents();
    mac.runUntilIdle();
    EXPECT_EQ(mac.screens().lookupCount(), 1);
    EXPECT_EQ(tooltip_panel::window()->geometry(), placedFor(kText, anchorRect(*first), true));
}

TEST_F(VynTooltipModifierTest, TwoControlsShareOnePanelAndTheFirstsLaterExitHidesIt) {
    attach(*first, {.text = "First tooltip."});
    attach(*second, {.text = "Second tooltip."});
    hoverToShow(*first);
    QWidget* shared = tooltip_panel::window();
    ASSERT_TRUE(panelShown());

    hoverToShow(*second);
    EXPECT_EQ(tooltip_panel::window(), shared);
    EXPECT_EQ(tooltip_panel::text(), "Second tooltip.");
    EXPECT_EQ(shared->geometry(), placedFor("Second tooltip.", anchorRect(*second), true));

    // The late exit comes from a control whose text is no longer shown, yet it hides the shared
    // panel: an exit is not matched against the tooltip on display.
    leave(*first);
    mac.runUntilIdle();
    EXPECT_FALSE(panelShown());
}

TEST_F(VynTooltipModifierTest, HidingTheControlTakesTheTooltipAway) {
    attach(*first, {.text = kText});
    hoverToShow(*first);
    ASSERT_TRUE(panelShown());
    // The test sends no leave event, so the hide itself has to end the tooltip.
    first->hide();
    mac.runUntilIdle();
    EXPECT_FALSE(panelShown());
}

TEST_F(VynTooltipModifierTest, ThePanelNeverTakesFocusOrInputAndSitsAboveItsHost) {
    attach(*first, {.text = kText});
    hoverToShow(*first);
    QWidget* p = tooltip_panel::window();
    ASSERT_NE(p, nullptr);
    // Clicks pass through to whatever lies beneath, and showing the panel must not take the
    // keyboard from the host.
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(p->windowType(), Qt::ToolTip);
    EXPECT_TRUE(p->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(p->testAttribute(Qt::WA_ShowWithoutActivating));
    // Above its host: on top of the normal windows.
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_NE(QApplication::activeWindow(), p);
}

}  // namespace
}  // namespace rivurazi::testing
