/*
 * Drives the About window through the application delegate on simulated time and compares the
 * numbers in its model, the pixels it draws and its effects outside, such as browser opens, update
 * checks and the override cursor. The fixture's lookups of the view, its buttons and its picture
 * go through openAbout, so they show the window again if it was closed. Tests advance the clock to
 * points inside an animation and past its end instead of waiting. The last two tests use the model
 * without the view, one of them with a cursor that only counts.
 */
#include "app/ui/about_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <cmath>

#include "app/ui/about_window.h"
#include "app/ui/shell_views.h"
#include "build_config.h"
#include "settings_ui/tooltip_panel.h"
#include "shell_views_fixture.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_modifier.h"
#include "tooltip/vyn_tooltip_texts.h"

namespace rivurazi::ui {
namespace {

using testing::savePng;

// The About view in its window, wired as the program wires it, on the simulated Mac's time.
class AboutViewTest : public testing::ShellViewsTest {
  protected:
    // The cast's shared pointer ends with the return, so the reference holds only while the
    // delegate keeps the window. Calling this again after a close brings back the same view.
    AboutWindow& openAbout() {
        delegate->openAbout();
        mac.runUntilIdle();
        return *std::dynamic_pointer_cast<AboutWindow>(delegate->aboutWindow());
    }
    AboutView& view() { return openAbout().aboutView(); }
    QAbstractButton& button(const char* name) {
        auto* found = view().findChild<QAbstractButton*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return *found;
    }
    // sendEvent delivers before it returns, so the control has handled the event when this does;
    // the real pointer plays no part.
    static void enter(QWidget& widget) {
        QEnterEvent event(QPointF(2, 2), widget.mapToGlobal(QPointF(2, 2)),
                          widget.mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(&widget, &event);
    }
    static void leave(QWidget& widget) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&widget, &event);
    }
    QImage drawn() { return openAbout().widget().grab().toImage(); }
};

// The icon's centre in the window's picture.
QColor iconCentre(const AboutView& view, const QImage& image) {
    const auto* icon = view.findChild<QWidget*>(QStringLiteral("icon"));
    return image.pixelColor(icon->mapTo(view.window(), icon->rect().center()));
}

TEST_F(AboutViewTest, TheIconSpringsInAndTheRestFadesInJustAfterItOnce) {
    AboutView& about = view();
    const AboutModel& model = about.model();
    const QColor background = about.palette().color(QPalette::Window);
    EXPECT_EQ(model.iconOpacity(), 0);
    EXPECT_EQ(model.iconScale(), 0.8);
    EXPECT_EQ(model.contentOpacity(), 0);
    const QImage before = drawn();
    savePng(before, "about_window_appearing");
    // Nothing but the background shows yet.
    EXPECT_LT(std::abs(iconCentre(about, before).red() - background.red()), 6);

    mac.advance(seconds(0.1));
    EXPECT_GT(model.iconOpacity(), 0);
    EXPECT_GT(model.iconScale(), 0.8);
    EXPECT_EQ(model.contentOpacity(), 0);  // the rest waits 0.15 s

    mac.advance(seconds(0.25));  // 0.35 s: half way through the fade
    // 0.35 s less the 0.15 s wait is 0.2 s of fading; the wide bounds check that it is under way
    // without fixing its curve.
    EXPECT_GT(model.contentOpacity(), 0.3);
    EXPECT_LT(model.contentOpacity(), 1);
    // The model only holds the number; this effect is what fades the widgets, so the two must
    // agree in mid-fade.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(
        about.findChild<QWidget*>(QStringLiteral("aboutContent"))->graphicsEffect());
    ASSERT_TRUE(effect);
    EXPECT_DOUBLE_EQ(effect->opacity(), model.contentOpacity());

    // 1.35 s in all. The values are compared exactly, so an animation has to land on its target
    // and then stop.
    mac.advance(seconds(1));
    EXPECT_EQ(model.iconOpacity(), 1);
    EXPECT_EQ(model.iconScale(), 1);
    EXPECT_EQ(model.contentOpacity(), 1);
    EXPECT_FALSE(model.isAnimating());
    const QImage after = drawn();
    savePng(after, "about_window");
    const QColor icon = iconCentre(about, after);  // the orange-to-red square
    EXPECT_GT(icon.red(), 240);
    EXPECT_LT(icon.blue(), 60);

    // Later appearances change nothing.
    openAbout().close();
    mac.advance(seconds(1));
    AboutView& again = view();
    // Closing keeps the view and its model, so the references taken at the start are still valid
    // and the entrance, already played, does not start again.
    EXPECT_EQ(&again, &about);
    EXPECT_EQ(model.iconOpacity(), 1);
    EXPECT_EQ(model.contentOpacity(), 1);
    EXPECT_FALSE(model.isAnimating());
}

TEST_F(AboutViewTest, EachPressTurnsTheSymbolTwiceMoreAndChecksOnce) {
    const AboutModel& model = view().model();
    QAbstractButton& update = button("updateControl");
    const int checks = mac.recordingUpdates().userChecks;

    QTest::mouseClick(&update, Qt::LeftButton);
    EXPECT_EQ(model.updateCheckRotation(), 720);
    EXPECT_EQ(mac.recordingUpdates().userChecks, checks + 1);
    // A quarter of the 0.65 s spin should give a quarter of 720°, which is 180°, so the spin runs
    // at an even speed.
    mac.advance(seconds(0.65 / 4));
    EXPECT_NEAR(model.presentedUpdateCheckRotation(), 180, 1);
    // Pressed again while it spins: two more turns and another check.
    QTest::mouseClick(&update, Qt::LeftButton);
    QTest::mouseClick(&update, Qt::LeftButton);
    // Three presses give 2160°: new turns are added to the old target, not counted again from the
    // current angle.
    EXPECT_EQ(model.updateCheckRotation(), 3 * 720);
    EXPECT_EQ(mac.recordingUpdates().userChecks, checks + 3);

    mac.advance(seconds(0.65 * 2));
    EXPECT_EQ(model.presentedUpdateCheckRotation(), 3 * 720);
    EXPECT_FALSE(model.isAnimating());
}

TEST_F(AboutViewTest, EveryHoverPushesTheHandOnceAndPopsItOnce) {
    struct Row {
        const char* name;
        std::vector<char> steps;  // e: enter, x: exit, h: the window closes
        bool handAtEnd;
    };
    const Row rows[] = {
        {"enter, exit", {'e', 'x'}, false},
        {"enter twice, exit", {'e', 'e', 'x'}, false},
        {"exit without enter", {'x'}, false},
        {"enter, exit twice", {'e', 'x', 'x'}, false},
        {"in and out twice", {'e', 'x', 'e', 'x'}, false},
        {"enter and stay", {'e'}, true},
        {"closed while over the link", {'e', 'h'}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QAbstractButton& link = button("makerLink");
        // A cursor someone else pushed: a pop too many would take it off.
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        // Trace of 'e', 'e', 'x': the second enter must push nothing, or one exit would leave a
        // hand on top of the wait cursor. A lone 'x' must pop nothing, or the wait cursor itself
        // would go.
        for (char step : row.steps) {
            if (step == 'e') enter(link);
            if (step == 'x') leave(link);
            if (step == 'h') openAbout().close();
        }
        ASSERT_TRUE(QGuiApplication::overrideCursor());
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(),
                  row.handAtEnd ? Qt::PointingHandCursor : Qt::WaitCursor);
        if (row.handAtEnd) leave(link);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();
        // With the test's own cursor popped, anything left would be a push without its pop.
        EXPECT_FALSE(QGuiApplication::overrideCursor());
    }
}

TEST_F(AboutViewTest, TheMakerLinkGrowsWhileThePointerIsOnIt) {
    const AboutModel& model = view().model();
    mac.advance(seconds(1));  // past the entrance
    QAbstractButton& link = button("makerLink");
    enter(link);
    // 0.075 s catches the growth between 1 and 1.05; at 0.175 s it has to rest on exactly 1.05.
    mac.advance(seconds(0.075));
    EXPECT_GT(model.makerLinkScale(), 1.01);
    EXPECT_LT(model.makerLinkScale(), 1.04);
    mac.advance(seconds(0.1));
    EXPECT_EQ(model.makerLinkScale(), 1.05);
    savePng(drawn(), "about_window_link_hovered");
    leave(link);
    mac.advance(seconds(0.2));
    EXPECT_EQ(model.makerLinkScale(), 1);
}

TEST_F(AboutViewTest, TheWebsiteAndTheMakerOpenInTheBrowser) {
    QTest::mouseClick(&button("website"), Qt::LeftButton);
    QTest::mouseClick(&button("makerLink"), Qt::LeftButton);
    const auto& opened = mac.workspace().openedURLs();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].text(), build::kWebsite);
    EXPECT_EQ(opened[1].text(), build::kMakerWebsite);
}

TEST_F(AboutViewTest, TheUpdateControlAndTheWebsiteCarryTheirTooltipsBelowThem) {
    mac.advance(seconds(1));  // past the entrance
    auto panel = tooltipPanel(services);
    ASSERT_TRUE(panel);
    struct Row {
        const char* control;
        std::string text;
    };
    const Row rows[] = {{"updateControl", tooltips::kAboutCheckForUpdates},
                        {"website", tooltips::kAboutWebsite}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        QAbstractButton& control = button(row.control);
        const auto* tooltip = ui::VynTooltipModifier::of(control);
        ASSERT_TRUE(tooltip);
        EXPECT_EQ(tooltip->configuration().placement, VynTooltipPlacement::below);
        EXPECT_TRUE(tooltip->configuration().hideWhileInteracting);
        enter(control);
        mac.advance(seconds(0.6));
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->text(), row.text);
        // Below the control (window-server space: y grows upwards).
        const double controlBottom = primary.height - control.mapToGlobal(QPoint(0, control.height())).y();
        EXPECT_LT(panel->frame().midY(), controlBottom);
        // Pressing it hides the tooltip.
        QTest::mousePress(&control, Qt::LeftButton);
        mac.runUntilIdle();
        EXPECT_FALSE(panel->isVisible());
        QTest::mouseRelease(&control, Qt::LeftButton);
        leave(control);
        mac.runUntilIdle();
    }
    EXPECT_EQ(button("updateControl").accessibleName(), QString::fromUtf8(tooltips::kAboutCheckForUpdates));
}

// The model alone, with addresses and a year of the test's choosing.
class CountingCursor : public PointerCursorStack {
  public:
    // A pop without a push would take the depth below zero, so both missing and surplus pops show.
    void pushPointingHand() override { ++depth; }
    void pop() override { --depth; }
    int depth = 0;
};

// Version and build fall back separately, to 1.0 and 1, when empty; a missing identifier does not
// matter to the text.
TEST(AboutModelTest, VersionAndBuildWithTheirFallbacks) {
    struct Row {
        BundleInfo bundle;
        const char* text;
    };
    const Row rows[] = {
        {{"id", "2.3", "41"}, "Version 2.3 (41)"},
        {{"id", "", "41"}, "Version 1.0 (41)"},
        {{"id", "2.3", ""}, "Version 2.3 (1)"},
        {{std::nullopt, "", ""}, "Version 1.0 (1)"},
    };
    for (const Row& row : rows) EXPECT_EQ(AboutModel::versionText(row.bundle), row.text);
}

TEST(AboutModelTest, AnAddressThatIsNoUrlOpensNothingAndTheFooterEndsWithTheYear) {
    sim::SimulatedMac mac;
    CountingCursor cursor;
    AboutConfiguration configuration = AboutConfiguration::fromBuild();
    configuration.websiteAddress = "not a web address";
    configuration.makerAddress = "";
    configuration.footerNotice = "© Someone ·";
    {
        // The cursor is declared outside the block so that it outlives the model, which still pops
        // it while being destroyed. The year comes from the given function, so the footer does not
        // depend on today's date.
        AboutModel model({mac.mainLoop(), mac.clock(), mac.workspace(), cursor, nullptr, [] { return 2031; }},
                         configuration, {});
        // Each call reports failure through its result, and the empty list shows that nothing was
        // handed to the browser either.
        EXPECT_FALSE(model.openWebsite());
        EXPECT_FALSE(model.openMakerWebsite());
        EXPECT_TRUE(mac.workspace().openedURLs().empty());
        EXPECT_EQ(model.footerText(), "© Someone · 2031");
        // Gone while the pointer is on the link: the hand goes with it.
        model.pointerEnteredMakerLink();
        EXPECT_EQ(cursor.depth, 1);
    }
    // Back to zero with no exit event: destroying the model gave the pushed hand back once.
    EXPECT_EQ(cursor.depth, 0);
}

}  // namespace
}  // namespace rivurazi::ui
