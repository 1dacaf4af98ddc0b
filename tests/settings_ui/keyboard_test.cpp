// The settings window and the style editor with the keyboard alone: Tab visits every control in
// reading order, focus shows on each, Space presses the focused control, Return the default
// button (or, where there is none, the focused one).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "settings_ui/add_tile.h"
#include "settings_ui/dots_tab.h"
#include "settings_ui/per_app_indicator_colors_editor.h"
#include "settings_ui/percent_slider.h"
#include "settings_ui/settings_tab_bar.h"
#include "settings_ui/settings_tabs_fixture.h"
#include "settings_ui/sheet_controls.h"
#include "settings_ui/style_editor_sheet.h"
#include "settings_ui/style_tile.h"
#include "tooltip/vyn_slider_row.h"
#include "widgets/color_well.h"
#include "widgets/contrast.h"
#include "widgets/form_row.h"
#include "widgets/toggle_switch.h"

namespace rivurazi::ui {
namespace {

// Keys go to the widget that has focus, and Qt reports one only while a window is active. Tests
// therefore begin with activeWindow(), and with openEditor() for the sheet; both wait for the
// activation.
class KeyboardTest : public testing::SettingsTabsTest {
  protected:
    // Closes a style editor that a failed test left open. This runs before the base fixture is
    // torn down, while the settings window and the store still exist.
    ~KeyboardTest() override {
        if (auto w = delegate->settingsWindow())
            for (auto* sheet :
                 testing::childrenOfType<StyleEditorSheet>(dynamic_cast<SettingsWindow&>(*w).widget()))
                if (sheet->isOpen()) sheet->reject();
        // deleteLater() only posts an event. Delivering it here destroys the closed sheets now
        // rather than after the objects they use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SettingsWindow& activeWindow(SettingsTab tab) {
        SettingsWindow& window = openSettings(tab);
        window.widget().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window.widget()));
        return window;
    }
    // The controls focus visits, pressing Tab from `first`, until it comes back to `first`.
    static std::vector<QWidget*> tabStops(QWidget* first) {
        // Starts with the widget that really took the focus, so a first control that refuses it
        // shows up in the result.
        first->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> stops{QApplication::focusWidget()};
        // For stops A, B and C the presses go A to B, B to C and C to A, and the list ends as A,
        // B, C. The limit keeps a Tab order that never returns to the first control from looping
        // for ever; the overlong list then fails the comparison.
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == first) break;
            stops.push_back(QApplication::focusWidget());
        }
        return stops;
    }
    static std::vector<QWidget*> tabButtons(SettingsWindow& window) {
        // The tab buttons come before the page in the Tab order, so each expected list for the
        // window begins with them.
        std::vector<QWidget*> buttons;
        for (SettingsTab tab : kSettingsTabs) buttons.push_back(&testing::tabButton(window, tab));
        return buttons;
    }
    static std::vector<std::string> names(const std::vector<QWidget*>& widgets) {
        std::vector<std::string> out;
        for (QWidget* w : widgets) {
            QString name = w ? w->accessibleName() : QStringLiteral("<none>");
            if (auto* b = dynamic_cast<QAbstractButton*>(w); b && name.isEmpty()) name = b->text();
            if (name.isEmpty() && w) name = QString::fromLatin1(w->metaObject()->className());
            out.push_back(name.toStdString());
        }
        return out;
    }
    // Opens the editor on an existing style and returns its sheet once it is active. The settings
    // window must be open already, since it is dereferenced here and not created.
    StyleEditorSheet& openEditor(const DockStyle& style) {
        auto& window = dynamic_cast<SettingsWindow&>(*delegate->settingsWindow());
        presentStyleEditor(window.contentView(), styleEditorContext(services, program.views().tooltipPanel()),
                           StyleEditorRequest::makeEdit(style), [] {});
        settle();
        // A sheet closed earlier may still be a child of the window until it is deleted, so only
        // one that is open counts.
        StyleEditorSheet* sheet = nullptr;
        for (auto* open : testing::childrenOfType<StyleEditorSheet>(window.widget()))
            if (open->isOpen()) sheet = open;
        EXPECT_TRUE(sheet);
        // The offscreen platform does not hand a sheet the activation a window system would.
        QApplication::setActiveWindow(sheet);
        // Without an active sheet the key presses and the focus checks that follow would have no
        // focused widget to work with.
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
        EXPECT_EQ(QApplication::activeWindow(), sheet);
        return *sheet;
    }
    // The pixels of `area` (in `control`'s coordinates) that focusing `control` changes, and
    // how far the most changed one stands from what was there.
    struct FocusChange {
        // Counts pixels, split by whether they lie in the inner part of the control or in the band
        // around it.
        int changedInside = 0;
        int changedOutside = 0;
        // A contrast ratio of 1 means two equal colours, the lowest there is, so it stays 1 when
        // nothing changes.
        double strongest = 1;
    };
    // Takes one picture with the focus elsewhere and one with it on the control, and compares them
    // around the control. The other widget must be a different one and lie outside that area, or
    // its own vanishing ring would be counted too. The window has to be an ancestor of the control
    // for mapTo() to work.
    static FocusChange focusChange(QWidget& window, QWidget& control, QWidget& elsewhere) {
        elsewhere.setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage before = window.grab().toImage();
        control.setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage after = window.grab().toImage();
        FocusChange change;
        // Inside the control's own rounded shape.
        const QRect inside =
            QRect(control.mapTo(&window, QPoint(0, 0)), control.size()).adjusted(2, 2, -2, -2);
        // The inner part is the control less 2 on each side, and this grows it by 6, so the scan
        // reaches 4 beyond the control. For a control of 100 by 30 at (50, 50) the inner part is
        // 96 by 26 at (52, 52), and the scanned area is 108 by 38 at (46, 46).
        const QRect around = inside.adjusted(-6, -6, 6, 6);
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x) {
                // Points beyond the edge of the picture are skipped, which matters for a control
                // close to the window's border.
                if (!before.rect().contains(x, y) || before.pixel(x, y) == after.pixel(x, y)) continue;
                (inside.contains(x, y) ? change.changedInside : change.changedOutside)++;
                // Compares the same pixel before and after, not the ring with its neighbours: the
                // ring has to stand out from what it replaced.
                change.strongest = std::max(change.strongest, widgets::contrastRatio(before.pixelColor(x, y),
                                                                                     after.pixelColor(x, y)));
            }
        return change;
    }
};

TEST_F(KeyboardTest, TabVisitsEveryControlOfEachTabInReadingOrder) {
    {
        SettingsWindow& window = activeWindow(SettingsTab::general);
        const QWidget& tab = testing::pageOf(window, SettingsTab::general);
        std::vector<QWidget*> expected = tabButtons(window);
        expected.insert(expected.end(), {&testing::named(tab, general_names::kShowMenuBarIconSwitch),
                                         &testing::named(tab, general_names::kLaunchAtLoginSwitch),
                                         &testing::named(tab, general_names::kCheckForUpdatesButton)});
        EXPECT_EQ(names(tabStops(expected.front())), names(expected));
    }
    {
        // The custom style is stored and selected before the expected list is built, because the
        // grid's tiles depend on the styles in the store.
        const DockStyle mine = customStyle("Mine");
        store().setCustomStyles({mine});
        store().selectStyle(mine.id);
        settle();
        BackgroundSettingsTab& tab = background();
        SettingsWindow& window = activeWindow(SettingsTab::background);
        std::vector<QWidget*> expected = tabButtons(window);
        // The expected order is the grid's own order of tiles, so this checks that Tab follows the
        // grid, whatever styles it shows.
        for (TileButton* tile : testing::styleGrid(tab).tiles()) expected.push_back(tile);
        expected.push_back(&testing::editStyleButton(tab));
        EXPECT_EQ(names(tabStops(expected.front())), names(expected));
    }
    {
        SettingsWindow& window = activeWindow(SettingsTab::dots);
        const QWidget& tab = testing::pageOf(window, SettingsTab::dots);
        std::vector<QWidget*> expected = tabButtons(window);
        // Each of the three shape segments is a Tab stop of its own, not one stop for the group.
        // Tab passes over disabled widgets, so the custom dots have to be on for the option rows
        // to appear here.
        expected.insert(expected.end(),
                        {&testing::dots::dotsSwitch(tab), &testing::dots::hideAppleSwitch(tab),
                         &testing::dots::colorWell(tab), &testing::dots::sizeSlider(tab).slider(),
                         &testing::dots::distanceSlider(tab).slider(),
                         &testing::dots::shapeButton(tab, IndicatorShape::circle),
                         &testing::dots::shapeButton(tab, IndicatorShape::pill),
                         &testing::dots::shapeButton(tab, IndicatorShape::bar),
                         &testing::dots::glowSwitch(tab), &testing::dots::editButton(tab)});
        EXPECT_EQ(names(tabStops(expected.front())), names(expected));
    }
}

TEST_F(KeyboardTest, TabVisitsTheStyleEditorTopToBottomThenItsButtons) {
    const DockStyle mine = customStyle("Mine");
    store().setCustomStyles({mine});
    settle();
    // openEditor() needs the settings window, so it is opened first.
    activeWindow(SettingsTab::background);
    StyleEditorSheet& sheet = openEditor(mine);
    // The slider of the line size is followed by its number field, a stop of its own. The Delete
    // button comes before Cancel and Save.
    const std::vector<QWidget*> expected{&nameField(sheet),
                                         &dockColorWell(sheet),
                                         &lineColorWell(sheet),
                                         &lineSizeSlider(sheet).row().slider(),
                                         lineSizeSlider(sheet).numberField(),
                                         &softEdgeSwitch(sheet),
                                         &acrossButton(sheet),
                                         &alongButton(sheet),
                                         &opacitySlider(sheet).row().slider(),
                                         deleteButton(sheet),
                                         &cancelButton(sheet),
                                         &saveButton(sheet)};
    EXPECT_EQ(names(tabStops(expected.front())), names(expected));
}

TEST_F(KeyboardTest, SpacePressesTheFocusedControlAndReturnAFocusedButtonWhereNoDefaultAnswers) {
    SettingsWindow& window = activeWindow(SettingsTab::dots);
    const QWidget& dots = testing::pageOf(window, SettingsTab::dots);
    struct Press {
        QWidget* control;
        Qt::Key key;
        std::function<bool()> done;
    };
    // Bar is chosen with Space and then pill with Return, so each press has to change the stored
    // shape. Pill is also what the arrow check below expects to find still stored. The last press
    // takes the window to another page.
    const Press presses[] = {
        {&testing::dots::glowSwitch(dots), Qt::Key_Space, [&] { return store().indicatorGlow(); }},
        {&testing::dots::shapeButton(dots, IndicatorShape::bar), Qt::Key_Space,
         [&] { return store().indicatorShape() == IndicatorShape::bar; }},
        {&testing::dots::shapeButton(dots, IndicatorShape::pill), Qt::Key_Return,
         [&] { return store().indicatorShape() == IndicatorShape::pill; }},
        {&testing::tabButton(window, SettingsTab::background), Qt::Key_Return,
         [&] { return window.title() == QStringLiteral("Background"); }},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.control->accessibleName().toStdString());
        // The key is sent to the control itself after it takes the focus, and its effect is read
        // once the loop has settled.
        press.control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(press.control, press.key);
        settle();
        EXPECT_TRUE(press.done());
    }

    // Arrows move between the segments without choosing; Space then chooses.
    testing::dots::shapeButton(dots, IndicatorShape::circle).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&testing::dots::shapeButton(dots, IndicatorShape::circle), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), &testing::dots::shapeButton(dots, IndicatorShape::pill));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), &testing::dots::shapeButton(dots, IndicatorShape::circle));
    settle();
    // The arrows went from circle to pill and back to circle. Had moving also chosen, the store
    // would now hold circle and not the pill set by the Return press above.
    EXPECT_EQ(store().indicatorShape(), IndicatorShape::pill);

    // The local variable hides the fixture's method of the same name, even in its own initialiser,
    // hence the explicit this.
    BackgroundSettingsTab& background = this->background();
    TileButton* dark = testing::tileNamed(background, QStringLiteral("Dark"));
    dark->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dark, Qt::Key_Return);
    settle();
    EXPECT_EQ(store().selectedStyle().name, "Dark");
    // The Off tile turns the background off as a whole, so the enabled flag is checked and not the
    // selected style.
    TileButton* off = testing::tileNamed(background, QStringLiteral("Off"));
    off->setFocus(Qt::TabFocusReason);
    QTest::keyClick(off, Qt::Key_Space);
    settle();
    EXPECT_FALSE(store().enabled());

    window.select(SettingsTab::dots);
    testing::dots::editButton(dots).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&testing::dots::editButton(dots), Qt::Key_Return);
    settle();
    const auto sheets = testing::childrenOfType<PerAppIndicatorColorsEditor>(window.widget());
    ASSERT_EQ(sheets.size(), 1u);
    // The fixture's destructor closes style editors only, so this sheet has to be closed by the
    // test.
    sheets.front()->reject();
    settle();
}

TEST_F(KeyboardTest, InTheStyleEditorReturnSavesFromAnyControlSpacePressesTheFocusedOneEscapeCancels) {
    const DockStyle mine = customStyle("Mine", "#203040");
    store().setCustomStyles({mine});
    settle();
    activeWindow(SettingsTab::background);
    {
        StyleEditorSheet& sheet = openEditor(mine);
        // Space on a segment and on the switch changes the draft; Return on Cancel still saves.
        const bool along = store().editingDraft()->alongDock;
        // Picks the direction the draft does not have yet, so that the press has to change
        // something whatever the default is.
        QAbstractButton& other = along ? acrossButton(sheet) : alongButton(sheet);
        other.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&other, Qt::Key_Space);
        EXPECT_EQ(store().editingDraft()->alongDock, !along);
        softEdgeSwitch(sheet).setFocus(Qt::TabFocusReason);
        QTest::keyClick(&softEdgeSwitch(sheet), Qt::Key_Space);
        cancelButton(sheet).setFocus(Qt::TabFocusReason);
        // Cancel has the focus, yet Return goes to the default button. That the changed direction
        // and edge reach the store shows that it saved.
        QTest::keyClick(&cancelButton(sheet), Qt::Key_Return);
        settle();
        EXPECT_FALSE(sheet.isOpen());
        // Still one style: saving an edit replaces the original and does not add a copy. The
        // assertion also guards the index used below.
        ASSERT_EQ(store().customStyles().size(), 1u);
        EXPECT_EQ(store().customStyles()[0].alongDock, !along);
        EXPECT_EQ(store().customStyles()[0].softEdge, !mine.softEdge);
    }
    {
        // The style is taken from the store again, because the local copy does not have the
        // changes just saved.
        StyleEditorSheet& sheet = openEditor(store().customStyles()[0]);
        nameField(sheet).setFocus(Qt::TabFocusReason);
        // The typed text lands after the existing name, so "Mine" becomes "Mine 2".
        QTest::keyClicks(&nameField(sheet), QStringLiteral(" 2"));
        QTest::keyClick(&nameField(sheet), Qt::Key_Return);
        settle();
        EXPECT_FALSE(sheet.isOpen());
        EXPECT_EQ(store().customStyles()[0].name, "Mine 2");
    }
    {
        StyleEditorSheet& sheet = openEditor(store().customStyles()[0]);
        nameField(sheet).setFocus(Qt::TabFocusReason);
        QTest::keyClicks(&nameField(sheet), QStringLiteral(" lost"));
        cancelButton(sheet).setFocus(Qt::TabFocusReason);
        // Space, unlike Return, presses the focused button itself, so here Cancel does cancel and
        // the typed text is dropped.
        QTest::keyClick(&cancelButton(sheet), Qt::Key_Space);
        settle();
        EXPECT_FALSE(sheet.isOpen());
        EXPECT_EQ(store().customStyles()[0].name, "Mine 2");
    }
    {
        StyleEditorSheet& sheet = openEditor(store().customStyles()[0]);
        QTest::keyClicks(&nameField(sheet), QStringLiteral(" lost"));
        // Escape is sent to the text field while it holds unsaved typing; it must close the sheet
        // and leave the stored name alone.
        QTest::keyClick(&nameField(sheet), Qt::Key_Escape);
        settle();
        EXPECT_FALSE(sheet.isOpen());
        EXPECT_EQ(store().customStyles()[0].name, "Mine 2");
    }
}

TEST_F(KeyboardTest, FocusShowsAsARingAroundEveryKindOfControl) {
    const DockStyle mine = customStyle("Mine");
    store().setCustomStyles({mine});
    store().selectStyle(mine.id);
    settle();
    BackgroundSettingsTab& background = this->background();
    SettingsWindow& window = activeWindow(SettingsTab::background);
    QWidget& w = window.widget();
    // The place where the focus rests for the first picture. It has to be another widget than the
    // one under test, which is why the checks of this button and of the Dots page's edit button
    // name a different one.
    QWidget& elsewhere = testing::editStyleButton(background);
    struct Case {
        const char* name;
        QWidget* control;
    };
    // For controls other than style tiles it does not matter whether the ring falls inside or
    // outside. More than 20 pixels must change, so a few stray ones do not count, and at least one
    // must reach the contrast required of graphics.
    auto check = [&](const Case& c, QWidget& away) {
        SCOPED_TRACE(c.name);
        const FocusChange change = focusChange(w, *c.control, away);
        EXPECT_GT(change.changedOutside + change.changedInside, 20);
        EXPECT_GE(change.strongest, widgets::kGraphicContrast);
    };
    // A style tile: the ring lies around it, clear of its edge, so it never looks like the
    // selection, which is the tile's own edge.
    for (const char* name : {"Dark", "Mine"}) {
        SCOPED_TRACE(name);
        TileButton* tile = testing::tileNamed(background, QString::fromUtf8(name));
        const FocusChange change = focusChange(w, *tile, elsewhere);
        // Not one pixel may change in the inner part, so the tile's picture stays as it was and
        // the whole mark lies in the band around it.
        EXPECT_EQ(change.changedInside, 0);
        EXPECT_GT(change.changedOutside, 40);
        EXPECT_GE(change.strongest, widgets::kGraphicContrast);
    }
    testing::tileNamed(background, QStringLiteral("Dark"))->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    testing::savePng(w.grab().toImage(), "keyboard_focus_on_a_tile");
    check({"New", testing::newStyleTile(background)}, elsewhere);
    check({"Edit Style…", &testing::editStyleButton(background)},
          *testing::tileNamed(background, QStringLiteral("Off")));
    check({"tab", &testing::tabButton(window, SettingsTab::dots)}, elsewhere);

    window.select(SettingsTab::dots);
    const QWidget& dots = testing::pageOf(window, SettingsTab::dots);
    QWidget& away = testing::dots::editButton(dots);
    // Controls are tried in both states, on and off or chosen and not, because a ring that shows
    // against one fill may be lost against the other.
    for (const Case& c :
         {Case{"switch on", &testing::dots::dotsSwitch(dots)},
          Case{"switch off", &testing::dots::glowSwitch(dots)},
          Case{"colour well", &testing::dots::colorWell(dots)},
          Case{"slider", &testing::dots::sizeSlider(dots).slider()},
          Case{"selected segment", &testing::dots::shapeButton(dots, store().indicatorShape())},
          Case{"segment", &testing::dots::shapeButton(dots, IndicatorShape::bar)}})
        check(c, away);
    check({"button", &testing::dots::editButton(dots)}, testing::dots::glowSwitch(dots));

    StyleEditorSheet& sheet = openEditor(mine);
    // The sheet is a window of its own, so it is the sheet that is grabbed and that the
    // coordinates refer to. The helper above always grabs the settings window and cannot be used
    // here.
    for (const Case& c : {Case{"text field", &nameField(sheet)}, Case{"Save", &saveButton(sheet)},
                          Case{"number field", lineSizeSlider(sheet).numberField()}}) {
        SCOPED_TRACE(c.name);
        const FocusChange change = focusChange(sheet, *c.control, cancelButton(sheet));
        EXPECT_GT(change.changedOutside + change.changedInside, 20);
        EXPECT_GE(change.strongest, widgets::kGraphicContrast);
    }
}

}  // namespace
}  // namespace rivurazi::ui
