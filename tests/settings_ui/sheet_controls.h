/*
 * Lets tests open and operate the style editor sheet and the per-app colours sheet. The context
 * builders gather what a sheet needs from the app's services; with the sheet open, the finders
 * return its live controls, to click, type into or read. The returned references and pointers
 * belong to the sheet and must not be used after it is gone.
 */
#pragma once

// The sheets' controls, found by their object names, and the contexts the tests open them with.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/app_services.h"
#include "settings_ui/dock_preview.h"
#include "settings_ui/per_app_colors_editor_row.h"
#include "settings_ui/per_app_colors_list.h"
#include "settings_ui/per_app_indicator_colors_editor.h"
#include "settings_ui/percent_slider.h"
#include "settings_ui/style_editor_sheet.h"
#include "support/ui_test_support.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "widgets/color_well.h"
#include "widgets/segmented_control.h"
#include "widgets/toggle_switch.h"

namespace rivurazi::ui {

// The sheets' contexts as the views' wiring makes them.
inline StyleEditorSheet::Context styleEditorContext(
    AppServices& services, std::shared_ptr<VynTooltipFloatingPanelController> panel) {
    // Designated initialisers have to follow the order in which Context declares its members. The
    // panel comes in by value and is moved on, so the caller's own shared_ptr keeps its hold.
    return {
        .settings = services.settings(), .mainLoop = services.mainLoop(), .tooltipPanel = std::move(panel)};
}

inline PerAppIndicatorColorsEditor::Context perAppColorsContext(
    AppServices& services, std::shared_ptr<VynTooltipFloatingPanelController> panel) {
    // The settings are dereferenced here, so the services must have them; the style editor's
    // context takes the pointer itself.
    return {.settings = *services.settings(),
            .workspace = services.workspace(),
            .mainLoop = services.mainLoop(),
            .tooltipPanel = std::move(panel)};
}

// The style editor sheet's controls.
inline DockPreview& preview(const StyleEditorSheet& s) {
    return testing::named<DockPreview>(s, StyleEditorSheet::kPreviewName);
}
inline QLineEdit& nameField(const StyleEditorSheet& s) {
    return testing::named<QLineEdit>(s, StyleEditorSheet::kNameFieldName);
}
inline widgets::ColorWell& dockColorWell(const StyleEditorSheet& s) {
    return testing::named<widgets::ColorWell>(s, StyleEditorSheet::kDockColorName);
}
inline widgets::ColorWell& lineColorWell(const StyleEditorSheet& s) {
    return testing::named<widgets::ColorWell>(s, StyleEditorSheet::kLineColorName);
}
inline PercentSlider& lineSizeSlider(const StyleEditorSheet& s) {
    return testing::named<PercentSlider>(s, StyleEditorSheet::kLineSizeName);
}
inline widgets::ToggleSwitch& softEdgeSwitch(const StyleEditorSheet& s) {
    return testing::named<widgets::ToggleSwitch>(s, StyleEditorSheet::kSoftEdgeName);
}
// The two directions are reached by their place in the picker, 0 for across and 1 for along. If
// the picker's order changes, this and alongButton have to change together.
inline QAbstractButton& acrossButton(const StyleEditorSheet& s) {
    return testing::named<widgets::SegmentedControl>(s, StyleEditorSheet::kDirectionName).segment(0);
}
inline QAbstractButton& alongButton(const StyleEditorSheet& s) {
    return testing::named<widgets::SegmentedControl>(s, StyleEditorSheet::kDirectionName).segment(1);
}
inline PercentSlider& opacitySlider(const StyleEditorSheet& s) {
    return testing::named<PercentSlider>(s, StyleEditorSheet::kOpacityName);
}
// Null for a new style.
inline QPushButton* deleteButton(const StyleEditorSheet& s) {
    // Searches directly instead of through named(), whose reference result cannot stand for
    // "none". The cast of a null pointer is null again, so a missing button and a widget of
    // another type both give null.
    return dynamic_cast<QPushButton*>(
        s.findChild<QWidget*>(QString::fromLatin1(StyleEditorSheet::kDeleteName)));
}
inline QPushButton& cancelButton(const StyleEditorSheet& s) {
    return testing::named<QPushButton>(s, StyleEditorSheet::kCancelName);
}
inline QPushButton& saveButton(const StyleEditorSheet& s) {
    return testing::named<QPushButton>(s, StyleEditorSheet::kSaveName);
}

// The per-app colours sheet's controls.
using PerApp = PerAppIndicatorColorsEditor;
inline QLabel& emptyHint(const PerApp& s) {
    return testing::named<QLabel>(s, PerApp::kEmptyHintName);
}
inline PerAppColorsList& overridesList(const PerApp& s) {
    return testing::named<PerAppColorsList>(s, PerApp::kListName);
}
// The rows in sight, top to bottom: a row held out of sight (with the focus or a colour dialog)
// is not one of them.
inline std::vector<PerAppColorsEditorRow*> rowsInSight(const PerApp& s) {
    const PerAppColorsList& list = overridesList(s);
    // Starts at 0,0 like the rows' geometry, which is relative to their parent; the comparison
    // therefore relies on the rows being direct children of the viewport. In a viewport 200 high,
    // a row at y 190 counts even though it is cut off, and one at y 200 does not.
    const QRect sight = list.viewport()->rect();
    std::vector<PerAppColorsEditorRow*> out;
    // isVisibleTo() asks whether the row would show if the viewport did, so the answer does not
    // depend on the sheet itself being on screen.
    for (auto* row : testing::childrenOfType<PerAppColorsEditorRow>(*list.viewport()))
        if (row->isVisibleTo(list.viewport()) && row->geometry().intersects(sight)) out.push_back(row);
    // Child order says nothing about position, so the rows are sorted by their y to let a test
    // index them from the top.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    return out;
}
// Like the next two finders, this one searches from a row and not from the sheet: the object names
// are constants shared by the rows, so only the starting point tells one row's labels from
// another's.
inline QLabel& appName(const PerAppColorsEditorRow& row) {
    return testing::named<QLabel>(row, PerAppColorsEditorRow::kAppName);
}
inline QLabel& bundleIdLabel(const PerAppColorsEditorRow& row) {
    return testing::named<QLabel>(row, PerAppColorsEditorRow::kBundleIdName);
}
inline QLabel& appIcon(const PerAppColorsEditorRow& row) {
    return testing::named<QLabel>(row, PerAppColorsEditorRow::kIconName);
}
inline QPushButton& runningAppMenuButton(const PerApp& s) {
    return testing::named<QPushButton>(s, PerApp::kRunningAppsName);
}
inline QLineEdit& bundleIdField(const PerApp& s) {
    return testing::named<QLineEdit>(s, PerApp::kBundleIdName);
}
// Asked for as the base class, so callers depend only on what every button can do.
inline QAbstractButton& addButton(const PerApp& s) {
    return testing::named<QAbstractButton>(s, PerApp::kAddName);
}
inline QPushButton& doneButton(const PerApp& s) {
    return testing::named<QPushButton>(s, PerApp::kDoneName);
}

}  // namespace rivurazi::ui
