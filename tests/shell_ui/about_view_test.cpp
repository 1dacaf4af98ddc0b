#include "shell_ui/about_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QMessageBox>
#include <QPushButton>
#include <cmath>
#include <stdexcept>

#include "build_config.h"
#include "shell_ui/about_window.h"
#include "shell_ui/shell_views.h"
#include "shell_views_fixture.h"
#include "support/tooltip_panel_window.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_modifier.h"
#include "tooltip/vyn_tooltip_texts.h"

namespace rivurazi::ui {
namespace {

using testing::savePng;
using testing::saveZoomedPng;

// The About view in its window, wired as the program wires it, on the simulated Mac's time.
class AboutViewTest : public testing::ShellViewsTest {
  protected:
    // The About window as the window system lists it.
    QWidget& openAbout() {
        delegate->openAbout();
        mac.runUntilIdle();
        QWidget* window = testing::topLevelNamed(AboutWindow::kWindowName);
        if (window == nullptr) throw std::runtime_error("no About window");
        return *window;
    }
    AboutView& view() { return testing::named<AboutView>(openAbout(), AboutView::kObjectName); }
    QAbstractButton& button(const char* name) {
        auto* found = view().findChild<QAbstractButton*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return *found;
    }
    static void enter(QWidget& widget) {
        QEnterEvent event(QPointF(2, 2), widget.mapToGlobal(QPointF(2, 2)),
                          widget.mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(&widget, &event);
    }
    static void leave(QWidget& widget) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&widget, &event);
    }
    QImage drawn() { return openAbout().grab().toImage(); }
};

// The icon's centre in the window's picture.
QColor iconCentre(const AboutView& view, const QImage& image) {
    const auto* icon = view.findChild<QWidget*>(QStringLiteral("icon"));
    return image.pixelColor(icon->mapTo(view.window(), icon->rect().center()));
}

TEST_F(AboutViewTest, TheIconSpringsInAndTheRestFadesInJustAfterItOnce) {
    AboutView& about = view();
    const QColor background = about.palette().color(QPalette::Window);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(
        about.findChild<QWidget*>(QStringLiteral("aboutContent"))->graphicsEffect());
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->opacity(), 0);
    const QImage before = drawn();
    savePng(before, "about_window_appearing");
    // Nothing but the background shows yet.
    EXPECT_LT(std::abs(iconCentre(about, before).red() - background.red()), 6);

    mac.advance(seconds(0.1));
    EXPECT_EQ(effect->opacity(), 0);  // the rest waits 0.15 s

    mac.advance(seconds(0.25));  // 0.35 s: half way through the fade
    EXPECT_GT(effect->opacity(), 0.3);
    EXPECT_LT(effect->opacity(), 1);

    mac.advance(seconds(1));
    EXPECT_EQ(effect->opacity(), 1);
    const QImage after = drawn();
    savePng(after, "about_window");
    for (QWidget* w : about.findChildren<QWidget*>())
        if (w->isVisible())
            printf("GEO %s %s y=%d h=%d hint=%d min=%d\n", w->metaObject()->className(),
                   qPrintable(w->objectName()), w->mapTo(&about, QPoint(0, 0)).y(), w->height(),
                   w->sizeHint().height(), w->minimumSizeHint().height());
    const QColor icon = iconCentre(about, after);  // the orange-to-red square
    EXPECT_GT(icon.red(), 240);
    EXPECT_LT(icon.blue(), 60);

    // Later appearances change nothing.
    openAbout().close();
    mac.advance(seconds(1));
    AboutView& again = view();
    EXPECT_EQ(&again, &about);
    EXPECT_EQ(effect->opacity(), 1);
    EXPECT_EQ(drawn(), after);
}

TEST_F(AboutViewTest, EachPressOfTheUpdateControlChecksOnce) {
    QAbstractButton& update = button("updateControl");
    mac.advance(seconds(1));  // past the entrance
    const QImage resting = drawn();
    const int checks = mac.recordingUpdates().userChecks;

    QTest::mouseClick(&update, Qt::LeftButton);
    EXPECT_EQ(mac.recordingUpdates().userChecks, checks + 1);
    mac.advance(seconds(0.65 / 8));
    EXPECT_NE(drawn(), resting);  // the symbol is turning
    // Pressed again while it spins: another check each time.
    QTest::mouseClick(&update, Qt::LeftButton);
    QTest::mouseClick(&update, Qt::LeftButton);
    EXPECT_EQ(mac.recordingUpdates().userChecks, checks + 3);

    // Whole turns: it comes to rest as it started.
    mac.advance(seconds(0.65 * 2));
    EXPECT_EQ(drawn(), resting);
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
        EXPECT_FALSE(QGuiApplication::overrideCursor());
    }
}

TEST_F(AboutViewTest, TheMakerLinkGrowsWhileThePointerIsOnIt) {
    QAbstractButton& link = button("makerLink");
    mac.advance(seconds(1));  // past the entrance
    const QImage resting = drawn();
    enter(link);
    mac.advance(seconds(0.175));
    const QImage hovered = drawn();
    EXPECT_NE(hovered, resting);
    savePng(hovered, "about_window_link_hovered");
    leave(link);
    mac.advance(seconds(0.2));
    EXPECT_EQ(drawn(), resting);
}

TEST_F(AboutViewTest, TheWebsiteAndTheMakerOpenInTheBrowser) {
    QTest::mouseClick(&button("website"), Qt::LeftButton);
    QTest::mouseClick(&button("makerLink"), Qt::LeftButton);
    const auto& opened = mac.workspace().openedURLs();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].text(), build::kWebsite);
    EXPECT_EQ(opened[1].text(), build::kMakerWebsite);
}

// Where a widget of the view lies, top and bottom, in the view's own coordinates.
std::pair<int, int> spanOf(const AboutView& view, const char* name) {
    const auto* w = view.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    const int top = w->mapTo(&view, QPoint(0, 0)).y();
    return {top, top + w->height()};
}

// The stack's spacing applies around the two fixed spaces too: with room, the icon starts 6 + 12
// from the top and the footer ends 12 + 20 above the bottom. The window's 360 points cannot hold
// every item at its own height with that spacing; the stack is then centred on the window, as a
// stack in a fixed frame is, rather than squeezing any item.
TEST_F(AboutViewTest, TheStackSpacesItsFixedSpacesTooAndIsCentredWhenTheWindowIsShortOfRoom) {
    const char* items[] = {"icon",    "title",          "tagline",   "versionPill",
                           "website", "madeWithCareBy", "makerLink", "footer"};
    const auto noneSqueezed = [&](const AboutView& view) {
        for (const char* name : items) {
            const auto* w = view.findChild<QWidget*>(QString::fromLatin1(name));
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << name;
        }
    };
    AboutView roomy({mac.mainLoop(), mac.clock(), mac.workspace(), nullptr, nullptr},
                    AboutConfiguration::fromBuild(), mac.mainBundle());
    roomy.resize(320, 460);
    roomy.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(spanOf(roomy, "icon").first, 18);
    EXPECT_EQ(spanOf(roomy, "footer").second, 460 - 32);
    EXPECT_EQ(spanOf(roomy, "title").first - spanOf(roomy, "icon").second, 12);
    EXPECT_EQ(spanOf(roomy, "versionPill").first - spanOf(roomy, "tagline").second, 12);
    EXPECT_EQ(spanOf(roomy, "footer").first - spanOf(roomy, "makerLink").second,
              12 + 8);  // the block's padding
    noneSqueezed(roomy);

    AboutView& shown = view();
    mac.advance(seconds(1));
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.height(), 360);
    const int above = spanOf(shown, "icon").first - 18;
    const int below = (360 - spanOf(shown, "footer").second) - 32;
    EXPECT_NEAR(above, below, 1);
    EXPECT_GE(spanOf(shown, "icon").first, 0);
    EXPECT_GE(above, -12);  // closer to the edges than with room, never past them
    noneSqueezed(shown);
}

// Tab goes through the update control, the website and the maker link in reading order, each
// drawn focused; Space and Return press the focused one.
TEST_F(AboutViewTest, TheKeyboardReachesEveryControlInReadingOrderAndPressesIt) {
    QWidget& top = openAbout();
    mac.advance(seconds(1));
    top.activateWindow();
    QApplication::setActiveWindow(&top);
    QAbstractButton* order[] = {&button("updateControl"), &button("website"), &button("makerLink")};
    order[0]->setFocus(Qt::TabFocusReason);
    for (int step = 1; step <= 3; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[step % 3]) << step;
    }
    // Drawn focused: the update control's ring in the highlight colour, which it lacks otherwise.
    const auto highlightIn = [&](QWidget& w) {
        const QImage image = w.grab().toImage();
        const QColor ring = w.palette().color(QPalette::Highlight);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += std::abs(c.red() - ring.red()) + std::abs(c.green() - ring.green()) +
                             std::abs(c.blue() - ring.blue()) <
                         90;
            }
        return count;
    };
    order[0]->setFocus(Qt::TabFocusReason);
    EXPECT_GT(highlightIn(*order[0]), 10);
    order[1]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(highlightIn(*order[0]), 0);
    saveZoomedPng(top.grab().toImage(), QRect(80, 160, 160, 100), 3, "about_window_focus");

    const int checks = mac.recordingUpdates().userChecks;
    const std::size_t opened = mac.workspace().openedURLs().size();
    struct Press {
        QAbstractButton* control;
        Qt::Key key;
    };
    const Press presses[] = {{order[0], Qt::Key_Return}, {order[1], Qt::Key_Return},
                             {order[2], Qt::Key_Enter},  {order[0], Qt::Key_Space},
                             {order[1], Qt::Key_Space},  {order[2], Qt::Key_Space}};
    for (const Press& press : presses) {
        press.control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(press.control, press.key);
    }
    EXPECT_EQ(mac.recordingUpdates().userChecks, checks + 2);
    ASSERT_EQ(mac.workspace().openedURLs().size(), opened + 4);
    EXPECT_EQ(mac.workspace().openedURLs()[opened].text(), build::kWebsite);
    EXPECT_EQ(mac.workspace().openedURLs()[opened + 1].text(), build::kMakerWebsite);
}

// Without a browser the press is not silent: a small window says the address could not be
// opened, names it, and the log has it.
TEST_F(AboutViewTest, AnAddressNoBrowserTakesIsToldInASmallWindowAndLogged) {
    QWidget& window = openAbout();
    mac.advance(seconds(1));
    mac.workspace().setOpensURLs(false);
    const struct {
        const char* control;
        std::string address;
    } rows[] = {{"website", build::kWebsite}, {"makerLink", build::kMakerWebsite}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        QTest::mouseClick(&button(row.control), Qt::LeftButton);
        auto* box = window.findChild<QMessageBox*>(QStringLiteral("addressNotOpened"));
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);
        EXPECT_EQ(box->text(), "The address could not be opened");
        EXPECT_TRUE(box->informativeText().contains(QString::fromStdString(row.address)));
        if (std::string(row.control) == "website") savePng(box->grab().toImage(), "about_address_not_opened");
        box->button(QMessageBox::Ok)->click();
        EXPECT_TRUE(testing::waitFor(
            [&] { return !window.findChild<QMessageBox*>(QStringLiteral("addressNotOpened")); }));
        EXPECT_EQ(mac.log().count("about", "could not open " + row.address + ": no program took it"), 1u);
    }
    EXPECT_TRUE(mac.workspace().openedURLs().empty());
}

TEST_F(AboutViewTest, TheUpdateControlAndTheWebsiteCarryTheirTooltipsBelowThem) {
    mac.advance(seconds(1));  // past the entrance
    auto panel = program.views().tooltipPanel();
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
        EXPECT_EQ(testing::tooltip_panel::text(), row.text);
        // Below the control (window-server space: y grows upwards).
        const double controlBottom = primary.height - control.mapToGlobal(QPoint(0, control.height())).y();
        EXPECT_LT(testing::tooltip_panel::frame().midY(), controlBottom);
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
    void pushPointingHand() override { ++depth; }
    void pop() override { --depth; }
    int depth = 0;
};

// The model on the simulated Mac's clock, with a cursor and an update check that count.
struct TimedAboutModel {
    TimedAboutModel()
        : model({mac.mainLoop(), mac.clock(), mac.workspace(), cursor, [this] { ++checks; },
                 [] { return 2031; }},
                AboutConfiguration::fromBuild(), {}) {}
    sim::SimulatedMac mac;
    CountingCursor cursor;
    int checks = 0;
    AboutModel model;
};

TEST(AboutModelTest, TheIconSpringsInAndTheRestFadesInJustAfterItOnce) {
    TimedAboutModel m;
    AboutModel& model = m.model;
    EXPECT_EQ(model.iconOpacity(), 0);
    EXPECT_EQ(model.iconScale(), 0.8);
    EXPECT_EQ(model.contentOpacity(), 0);
    model.appear();

    m.mac.advance(seconds(0.1));
    EXPECT_GT(model.iconOpacity(), 0);
    EXPECT_GT(model.iconScale(), 0.8);
    EXPECT_EQ(model.contentOpacity(), 0);  // the rest waits 0.15 s

    m.mac.advance(seconds(0.25));  // 0.35 s: half way through the fade
    EXPECT_GT(model.contentOpacity(), 0.3);
    EXPECT_LT(model.contentOpacity(), 1);

    m.mac.advance(seconds(1));
    EXPECT_EQ(model.iconOpacity(), 1);
    EXPECT_EQ(model.iconScale(), 1);
    EXPECT_EQ(model.contentOpacity(), 1);
    EXPECT_FALSE(model.isAnimating());

    // Later appearances change nothing.
    model.appear();
    m.mac.advance(seconds(0.1));
    EXPECT_EQ(model.iconOpacity(), 1);
    EXPECT_EQ(model.contentOpacity(), 1);
    EXPECT_FALSE(model.isAnimating());
}

TEST(AboutModelTest, EachPressTurnsTheSymbolTwiceMoreAndChecksOnce) {
    TimedAboutModel m;
    AboutModel& model = m.model;
    EXPECT_EQ(model.presentedUpdateCheckRotation(), 0);
    model.pressUpdateControl();
    EXPECT_EQ(m.checks, 1);
    m.mac.advance(seconds(0.65 / 4));
    EXPECT_NEAR(model.presentedUpdateCheckRotation(), 180, 1);
    // Pressed again while it spins: two more turns each and another check.
    model.pressUpdateControl();
    model.pressUpdateControl();
    EXPECT_EQ(m.checks, 3);

    m.mac.advance(seconds(0.65 * 2));
    EXPECT_EQ(model.presentedUpdateCheckRotation(), 3 * 720);
    EXPECT_FALSE(model.isAnimating());
}

TEST(AboutModelTest, TheMakerLinkGrowsWhileThePointerIsOnIt) {
    TimedAboutModel m;
    AboutModel& model = m.model;
    model.pointerEnteredMakerLink();
    m.mac.advance(seconds(0.075));
    EXPECT_GT(model.makerLinkScale(), 1.01);
    EXPECT_LT(model.makerLinkScale(), 1.04);
    m.mac.advance(seconds(0.1));
    EXPECT_EQ(model.makerLinkScale(), 1.05);
    model.pointerExitedMakerLink();
    m.mac.advance(seconds(0.2));
    EXPECT_EQ(model.makerLinkScale(), 1);
}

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
        AboutModel model({mac.mainLoop(), mac.clock(), mac.workspace(), cursor, nullptr, [] { return 2031; }},
                         configuration, {});
        EXPECT_EQ(model.openWebsite(), AboutModel::Opened::notAnAddress);
        EXPECT_EQ(model.openMakerWebsite(), AboutModel::Opened::notAnAddress);
        EXPECT_TRUE(mac.workspace().openedURLs().empty());
        EXPECT_EQ(model.footerText(), "© Someone · 2031");
        // Gone while the pointer is on the link: the hand goes with it.
        model.pointerEnteredMakerLink();
        EXPECT_EQ(cursor.depth, 1);
    }
    EXPECT_EQ(cursor.depth, 0);
}

}  // namespace
}  // namespace rivurazi::ui
