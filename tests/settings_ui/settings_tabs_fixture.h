/*
 * Gives tests typed access to the controls on the settings tabs, and a fixture that drives those
 * tabs through the settings window. The finders look controls up by object name or type below a
 * given tab widget and hand back references or pointers into the widget tree, so they own nothing.
 * The fixture opens the window through the delegate, selects a tab, checks that its page holds
 * exactly one tab widget of the wanted type and returns it for the finders to search. Store, views
 * and tooltips share the simulated Mac's main loop and clock, which a test has to run by hand.
 */
#pragma once

#include <QAbstractButton>
#include <QEnterEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <string>

#include "settings/app_settings.h"
#include "settings_ui/add_tile.h"
#include "settings_ui/background_tab.h"
#include "settings_ui/dock_preview.h"
#include "settings_ui/dots_tab.h"
#include "settings_ui/general_tab.h"
#include "settings_ui/settings_view.h"
#include "settings_ui/settings_window.h"
#include "shell_ui/shell_views_fixture.h"
#include "support/tooltip_panel_window.h"
#include "tooltip/vyn_slider_row.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_modifier.h"
#include "widgets/color_well.h"
#include "widgets/form_row.h"
#include "widgets/segmented_control.h"
#include "widgets/toggle_switch.h"

namespace rivurazi::testing {

// The Background tab's controls.
inline ui::StyleTileGrid& styleGrid(const QWidget& tab) {
    return named<ui::StyleTileGrid>(tab, ui::background_names::kStyleGrid);
}
// The tile that shows `name` (the New tile's is "New"); null if none.
inline ui::TileButton* tileNamed(const QWidget& tab, const QString& name) {
    // The first match wins: of two styles with the same name, the tile that comes first in tiles()
    // is returned.
    for (ui::TileButton* tile : styleGrid(tab).tiles())
        if (tile->text() == name) return tile;
    return nullptr;
}
// Picks the tile by its type and not by its text, so a style that happens to be called "New"
// cannot be taken for it. Null if the grid has no such tile.
inline ui::AddTile* newStyleTile(const QWidget& tab) {
    for (ui::TileButton* tile : styleGrid(tab).tiles())
        if (auto* add = dynamic_cast<ui::AddTile*>(tile)) return add;
    return nullptr;
}
inline QPushButton& editStyleButton(const QWidget& tab) {
    return named<QPushButton>(tab, ui::background_names::kEditStyleButton);
}

// The Dots tab's controls.
namespace dots {
namespace names = ui::dots_names;
inline ui::DockPreview& preview(const QWidget& tab) {
    return named<ui::DockPreview>(tab, names::kPreview);
}
inline QLabel& hint(const QWidget& tab) {
    return named<QLabel>(tab, names::kHint);
}
inline widgets::ToggleSwitch& dotsSwitch(const QWidget& tab) {
    return named<widgets::ToggleSwitch>(tab, names::kDotsSwitch);
}
inline widgets::ToggleSwitch& hideAppleSwitch(const QWidget& tab) {
    return named<widgets::ToggleSwitch>(tab, names::kHideAppleSwitch);
}
inline widgets::ColorWell& colorWell(const QWidget& tab) {
    return named<widgets::ColorWell>(tab, names::kColorWell);
}
inline ui::VynSliderRow& sizeSlider(const QWidget& tab) {
    return named<ui::VynSliderRow>(tab, names::kSizeSlider);
}
inline ui::VynSliderRow& distanceSlider(const QWidget& tab) {
    return named<ui::VynSliderRow>(tab, names::kDistanceSlider);
}
// The enum's numeric value serves as the segment index, so the picker's segments have to stand in
// the order of IndicatorShape's values.
inline QAbstractButton& shapeButton(const QWidget& tab, IndicatorShape shape) {
    return named<widgets::SegmentedControl>(tab, names::kShapePicker).segment(static_cast<int>(shape));
}
inline widgets::ToggleSwitch& glowSwitch(const QWidget& tab) {
    return named<widgets::ToggleSwitch>(tab, names::kGlowSwitch);
}
inline QPushButton& editButton(const QWidget& tab) {
    return named<QPushButton>(tab, names::kEditButton);
}
// Rows 4 to 10, the ones that follow the dots switch.
inline std::array<widgets::FormRow*, 7> optionRows(const QWidget& tab) {
    // Filled by index from kOptionRows, which therefore needs at least seven names. The pointers
    // belong to the tab and go with it.
    std::array<widgets::FormRow*, 7> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = &named<widgets::FormRow>(tab, names::kOptionRows[i]);
    return rows;
}
}  // namespace dots

// The view of `tab`'s page in the settings window.
inline ui::SettingsView& pageOf(const ui::SettingsWindow& window, ui::SettingsTab tab) {
    // The temporary byte array lives until the end of the full expression, so the pointer taken
    // from it holds for the whole lookup.
    return named<ui::SettingsView>(window.widget(), ui::SettingsView::pageName(tab).toLatin1().constData());
}

// The toolbar button of `tab`.
inline QToolButton& tabButton(const ui::SettingsWindow& window, ui::SettingsTab tab) {
    // The button's object name is the tab's case name. The copy into a std::string provides the
    // terminated text that c_str() needs.
    return named<QToolButton>(window.widget(), std::string(ui::caseName(tab)).c_str());
}

// The settings window opened through the delegate, with its tabs as the program wires them.
class SettingsTabsTest : public ShellViewsTest {
  protected:
    // The loop runs before the window is read, so that work queued by the opening is done. The
    // checks are EXPECTs because gtest's ASSERT macros return without a value and cannot stand in
    // a function that returns a reference. That reference relies on the window being kept alive by
    // more than the local shared_ptr.
    ui::SettingsWindow& openSettings(ui::SettingsTab tab) {
        delegate->openSettings();
        mac.runUntilIdle();
        auto window = std::dynamic_pointer_cast<ui::SettingsWindow>(delegate->settingsWindow());
        EXPECT_TRUE(window);
        window->select(tab);
        return *window;
    }
    // The search starts at the page of `tab`, so widgets on other pages do not count. With no
    // match, at(0) throws and fails the test instead of reading past the end.
    template <typename Tab>
    Tab& tabOf(ui::SettingsTab tab) {
        ui::SettingsWindow& window = openSettings(tab);
        const auto tabs = childrenOfType<Tab>(pageOf(window, tab));
        EXPECT_EQ(tabs.size(), 1u);
        return *tabs.at(0);
    }
    ui::GeneralSettingsTab& general() { return tabOf<ui::GeneralSettingsTab>(ui::SettingsTab::general); }
    ui::BackgroundSettingsTab& background() {
        return tabOf<ui::BackgroundSettingsTab>(ui::SettingsTab::background);
    }
    AppSettings& store() { return *services.settings(); }
    // Lets the views hear the store's announcements.
    void settle() { mac.runUntilIdle(); }
    static void click(QWidget* control) {
        ASSERT_TRUE(control);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
    // `control` carries the settings tooltip `text`: below it, hidden while pressed; resting the
    // pointer on it for half a second shows the text in the shared panel.
    void expectTooltip(QWidget& control, const std::string& text) {
        SCOPED_TRACE(text);
        ui::VynTooltipModifier* tooltip = ui::VynTooltipModifier::of(control);
        ASSERT_TRUE(tooltip);
        EXPECT_EQ(tooltip->configuration().text, text);
        EXPECT_EQ(tooltip->configuration().placement, ui::VynTooltipPlacement::below);
        EXPECT_FALSE(tooltip->configuration().suppressed);
        EXPECT_TRUE(tooltip->configuration().hideWhileInteracting);

        // The enter event needs the same point three times: in the control's, its window's and the
        // screen's coordinates.
        auto panel = program.views().tooltipPanel();
        const QPointF inside(control.rect().center());
        QEnterEvent enter(inside, control.mapTo(control.window(), inside), control.mapToGlobal(inside));
        QApplication::sendEvent(&control, &enter);
        // Simulated time, so nothing really waits: 0.6 s passes the half second with 0.1 s to
        // spare.
        mac.advance(seconds(0.6));
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(tooltip_panel::text(), text);
        // Pressing hides it at once, before the pointer leaves.
        QTest::mousePress(&control, Qt::LeftButton, {}, control.rect().center());
        mac.runUntilIdle();
        EXPECT_FALSE(panel->isVisible());
        QTest::mouseRelease(&control, Qt::LeftButton, {}, control.rect().center());
        // Ends the hover, so that a later call starts from a fresh enter. The last check shows
        // that neither the release nor the leave brings the panel back.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&control, &leave);
        mac.runUntilIdle();
        EXPECT_FALSE(panel->isVisible());
    }
    // Each call draws a new identifier, so two styles with equal names are still different styles.
    // The values go in by position: 0.25 is the line size and 0.9 the opacity, both fractions of
    // one.
    static DockStyle customStyle(const std::string& name, const std::string& dockHex = "#2A4D8F") {
        return DockStyle{Uuid::random(), name, dockHex, "#F5C542", 0.25, true, false, 0.9};
    }
};

}  // namespace rivurazi::testing
