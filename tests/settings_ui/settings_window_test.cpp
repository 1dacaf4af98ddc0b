/*
 * Checks the settings window as a whole: its table of tabs, its fixed size and title bar buttons,
 * the selected tab, the activation policy, where it opens and how its pages are made. Windows
 * opened through the delegate are read after the simulated main loop has run idle; one test builds
 * a window directly from a page table of its own. The delegate's window is one lasting object:
 * closing hides it, and opening again shows the same object with its tab still selected, so
 * references to it stay usable across a close.
 */
#include "settings_ui/settings_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

#include "settings_ui/settings_tab_bar.h"
#include "settings_ui/settings_tabs_fixture.h"

namespace rivurazi::ui {
namespace {

using testing::pageOf;
using testing::savePng;
using testing::tabButton;

// Passes the length along, since a string_view need not end in a zero byte.
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class SettingsWindowTest : public testing::ShellViewsTest {
  protected:
    // Selects no tab, so that a test sees which one the window shows by itself.
    SettingsWindow& openSettings() {
        delegate->openSettings();
        mac.runUntilIdle();  // the placement repeated once the window is up
        auto window = std::dynamic_pointer_cast<SettingsWindow>(delegate->settingsWindow());
        EXPECT_TRUE(window);
        return *window;
    }
    // The tab whose page shows.
    static std::optional<SettingsTab> shownPage(const SettingsWindow& window) {
        // Pages are compared by address with the ones pageOf finds by name. No stacked widget, or
        // a current widget that is none of the pages, gives nullopt.
        auto* pages = window.contentView().findChild<QStackedWidget*>();
        for (SettingsTab tab : kSettingsTabs)
            if (pages && pages->currentWidget() == &pageOf(window, tab)) return tab;
        return std::nullopt;
    }
};

// Needs no window: it reads the tab table and its functions alone, and takes each raw value back
// to its tab.
TEST(SettingsTabTest, TabsInTheirOrderWithRawValuesTitlesAndSymbols) {
    struct Row {
        SettingsTab tab;
        std::string_view raw, title, symbol;
    };
    const Row rows[] = {
        {SettingsTab::general, "general", "General", "gearshape"},
        {SettingsTab::background, "background", "Background", "paintpalette"},
        {SettingsTab::dots, "dots", "Dots", "smallcircle.filled.circle"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(kSettingsTabs.at(i), rows[i].tab);
        EXPECT_EQ(caseName(rows[i].tab), rows[i].raw);
        EXPECT_EQ(settingsTabTitle(rows[i].tab), rows[i].title);
        EXPECT_EQ(settingsTabSymbol(rows[i].tab), rows[i].symbol);
        EXPECT_EQ(settingsTabFromRawValue(rows[i].raw), rows[i].tab);
    }
    // A raw value has to match exactly: "General" fails on its capital letter and "dots " on the
    // trailing space.
    for (std::string_view other : {"General", "", "dots ", "appearance"})
        EXPECT_EQ(settingsTabFromRawValue(other), std::nullopt) << other;
}

TEST_F(SettingsWindowTest, ThreeTabsInAToolbarOverAFixedContentOf440By480) {
    SettingsWindow& window = openSettings();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.contentView().size(), QSize(440, 480));

    // Titled and closable only: no resizing, no minimising, no zooming.
    const QWidget& widget = window.widget();
    // Equal minimum and maximum sizes are what fixes a Qt window's size.
    EXPECT_EQ(widget.minimumSize(), widget.maximumSize());
    EXPECT_TRUE(widget.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(widget.windowFlags() & Qt::WindowTitleHint);
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Qt holds a resize within the minimum and maximum size, so asking for 700 by 700 has to leave
    // the content as it was.
    window.widget().resize(700, 700);
    EXPECT_EQ(window.contentView().size(), QSize(440, 480));

    // Starts at -1 so that the first button may sit at x 0. From then on each button has to lie to
    // the right of the one before, which ties the toolbar's order to kSettingsTabs.
    int lastX = -1;
    // In the loop's last check, "less than y + 1" on whole pixels means at most y: a button's
    // bottom edge may touch the top of the content but not reach into it.
    for (SettingsTab tab : kSettingsTabs) {
        SCOPED_TRACE(caseName(tab));
        QToolButton* button = &tabButton(window, tab);
        EXPECT_EQ(button->text(), qt(settingsTabTitle(tab)));
        EXPECT_EQ(button->icon().name(), qt(settingsTabSymbol(tab)));
        EXPECT_GE(button->width(), button->sizeHint().width());  // the label shows whole
        EXPECT_GT(button->x(), lastX);
        lastX = button->x();
        // The toolbar sits above the content, in the frame.
        EXPECT_LT(button->mapTo(&window.widget(), QPoint(0, button->height())).y(),
                  window.contentView().mapTo(&window.widget(), QPoint(0, 0)).y() + 1);
    }
    EXPECT_TRUE(tabButton(window, SettingsTab::general).isChecked());
    EXPECT_EQ(window.title(), QStringLiteral("General"));
    EXPECT_EQ(shownPage(window), SettingsTab::general);
    savePng(window.widget().grab().toImage(), "settings_window");
}

TEST_F(SettingsWindowTest, TheSelectedTabNamesTheWindowAndStaysSelectedAcrossCloseAndOpen) {
    SettingsWindow& window = openSettings();
    // A click on the button and not a call of select(), so the button's own connection is covered
    // too.
    QTest::mouseClick(&tabButton(window, SettingsTab::dots), Qt::LeftButton);
    EXPECT_TRUE(tabButton(window, SettingsTab::dots).isChecked());
    EXPECT_EQ(window.title(), QStringLiteral("Dots"));
    EXPECT_EQ(shownPage(window), SettingsTab::dots);
    EXPECT_FALSE(tabButton(window, SettingsTab::general).isChecked());
    savePng(window.widget().grab().toImage(), "settings_window_dots");

    // The policy follows the window: regular while it is open, accessory once it has closed.
    EXPECT_EQ(policy(), ActivationPolicy::regular);
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(policy(), ActivationPolicy::accessory);

    SettingsWindow& again = openSettings();
    EXPECT_EQ(&again, &window);
    EXPECT_TRUE(again.isVisible());
    EXPECT_TRUE(tabButton(again, SettingsTab::dots).isChecked());
    EXPECT_EQ(again.title(), QStringLiteral("Dots"));
    EXPECT_EQ(shownPage(again), SettingsTab::dots);
    EXPECT_EQ(again.contentView().size(), QSize(440, 480));
    EXPECT_EQ(policy(), ActivationPolicy::regular);

    // Ctrl+W closes it as the close button does.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again.widget()));
    QTest::keyClick(&again.widget(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(policy(), ActivationPolicy::accessory);
}

TEST_F(SettingsWindowTest, OpensCentredOnTheVisibleFrameOfTheScreenUnderTheMouse) {
    auto expectCentredOn = [](const SettingsWindow& window, const Screen& screen) {
        const Rect frame = window.frame();
        // The expected size is worked out from the content size, so a frame that forgot its
        // toolbar or title bar would not match.
        const Size size = window.frameSizeForContentSize({SettingsView::kWidth, SettingsView::kHeight});
        EXPECT_EQ(frame.size(), size);
        // Half a unit leaves room for an origin rounded to a whole number: a frame 440 wide in a
        // visible width of 1445 belongs at 502.5, and placing it at 503 moves its middle by 0.5.
        EXPECT_NEAR(frame.midX(), screen.visibleFrame.midX(), 0.5);
        EXPECT_NEAR(frame.midY(), screen.visibleFrame.midY(), 0.5);
        // The real window sits there too, below its title bar.
        const QRectF qtFrame = desktop::QtScreenSpace::current().toQt(frame);
        // A widget's geometry() leaves the window frame out, so its corner lies inside the frame's
        // corner by the left and top decoration.
        const QMargins decoration = window.decoration();
        EXPECT_EQ(window.widget().geometry().topLeft(),
                  qtFrame.topLeft().toPoint() + QPoint(decoration.left(), decoration.top()));
    };

    // Set before the window opens, because the opening is what picks the screen.
    mac.screens().setMouseLocation({second.x + 300, second.y + 200});
    SettingsWindow& window = openSettings();
    {
        SCOPED_TRACE("second screen");
        expectCentredOn(window, screen(1));
    }
    // Offscreen there is no real frame: a title bar of the estimated height stands in for it.
    const QMargins decoration = window.decoration();
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        EXPECT_EQ(decoration, QMargins(0, desktop::QtAppWindow::kEstimatedTitleBarHeight, 0, 0));
    }
    // The frame is the content plus the toolbar plus the decoration. With the offscreen margins,
    // left, right and bottom are 0: the width stays 440 and the height is 480 plus the toolbar
    // plus the estimated title bar.
    EXPECT_EQ(window.frameSizeForContentSize({SettingsView::kWidth, SettingsView::kHeight}),
              (Size{440.0 + decoration.left() + decoration.right(),
                    480.0 + SettingsTabBar::kHeight + decoration.top() + decoration.bottom()}));

    // Opened again with the mouse on the primary screen, it moves there.
    mac.screens().setMouseLocation({primary.x + 20, primary.y + 20});
    // The window has not been closed in between, so opening one that already shows has to place it
    // anew as well.
    openSettings();
    {
        SCOPED_TRACE("primary screen");
        expectCentredOn(window, screen(0));
    }

    // The mouse off every screen: the main screen.
    window.close();
    mac.screens().setMouseLocation({-5000, -5000});
    openSettings();
    {
        SCOPED_TRACE("no screen under the mouse");
        expectCentredOn(window, screen(0));
    }
}

TEST_F(SettingsWindowTest, WithoutAnyScreenItStillOpens) {
    // With no screen there is no visible frame to centre on, so only the showing and the content
    // size are checked, not the place.
    mac.screens().setScreens({});
    SettingsWindow& window = openSettings();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.contentView().size(), QSize(440, 480));
}

TEST_F(SettingsWindowTest, EachTabShowsThePageMadeFromItsRowOfTheTable) {
    // Each row pairs a tab with the function that makes its page. The three label texts differ, so
    // the text found later tells which function ran.
    const std::vector<SettingsPage> pages = {
        {SettingsTab::general, [] { return new QLabel(QStringLiteral("first")); }},
        {SettingsTab::background, [] { return new QLabel(QStringLiteral("tiles")); }},
        {SettingsTab::dots, [] { return new QLabel(QStringLiteral("dots")); }},
    };
    SettingsWindow window(std::make_unique<desktop::QtAppWindow>(), pages);
    // No delegate opens this window, so the test shows it itself. Without that, the label's
    // isVisible() below would be false, as it needs every ancestor shown.
    window.makeKeyAndOrderFront();
    EXPECT_EQ(window.title(), QStringLiteral("General"));
    window.select(SettingsTab::background);
    auto* shown = window.contentView().findChild<QStackedWidget*>()->currentWidget();
    EXPECT_EQ(shown, &pageOf(window, SettingsTab::background));
    auto* label = shown->findChild<QLabel*>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("tiles"));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(shown->size(), QSize(440, 480));
    EXPECT_TRUE(tabButton(window, SettingsTab::background).isChecked());
    EXPECT_EQ(window.title(), QStringLiteral("Background"));
    window.close();
}

}  // namespace
}  // namespace rivurazi::ui
