// Every tab and the style editor, drawn in the light and in a dark palette, measured on the
// pixels: text stands 4.5 : 1 from what it sits on, control boundaries and selected states 3 : 1.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <cstdio>
#include <fstream>
#include <unordered_map>

#include "settings_ui/dots_tab.h"
#include "settings_ui/palettes.h"
#include "settings_ui/percent_slider.h"
#include "settings_ui/settings_tab_bar.h"
#include "settings_ui/settings_tabs_fixture.h"
#include "settings_ui/sheet_controls.h"
#include "settings_ui/style_editor_sheet.h"
#include "settings_ui/style_tile.h"
#include "tooltip/vyn_slider_row.h"
#include "widgets/color_well.h"
#include "widgets/focus_ring.h"
#include "widgets/form_row.h"
#include "widgets/secondary_label.h"
#include "widgets/slider.h"
#include "widgets/toggle_switch.h"

namespace rivurazi::ui {
namespace {

using testing::ContrastRecord;
using testing::Pixels;
using widgets::contrastRatio;
using widgets::kFocusMargin;
using widgets::kGraphicContrast;
using widgets::kTextContrast;

// These strings are both the keys under which the lowest ratios are collected and the wording of
// failures and reports, so two checks given the same text would be merged into one figure. The
// first two are held to the text threshold and the others to the graphic one; record() tells them
// apart by their text.
constexpr const char* kText = "text on its background";
constexpr const char* kSecondaryText = "secondary text on its background";
constexpr const char* kSwitchOff = "switch track off / row";
constexpr const char* kSwitchOn = "switch track on / row";
constexpr const char* kGrooveEmpty = "slider groove, empty part / row";
constexpr const char* kGrooveFilled = "slider groove, filled part / row";
constexpr const char* kSegmentSelected = "selected segment / other segments";
constexpr const char* kSegmentOnRow = "selected segment / row";
constexpr const char* kBoundary = "control boundary / row";
constexpr const char* kSelectedTile = "selected tile edge / row";
constexpr const char* kDefaultButton = "default button fill / row";

struct PaletteCase {
    // Ends up in the test's name, the picture names and the name of the figures file, so it has to
    // differ between palettes and hold only characters GoogleTest accepts in a test name.
    const char* name;
    // A function rather than a finished palette: the light one asks QApplication for its style, so
    // it is called from the fixture's constructor, when an application exists, and not while the
    // parameters are being listed.
    QPalette (*palette)();
};

class LegibilityTest : public testing::SettingsTabsTest, public ::testing::WithParamInterface<PaletteCase> {
  protected:
    LegibilityTest() : scope_(GetParam().palette()) {}
    // A failed ASSERT can leave the test early, and even a full run ends with the style editor
    // open, so open sheets are turned away here. This body runs before scope_ puts the old palette
    // back and before the base fixture is taken down.
    ~LegibilityTest() override {
        for (auto* sheet : testing::childrenOfType<StyleEditorSheet>(settingsWindow().widget()))
            if (sheet->isOpen()) sheet->reject();
        // Deletions asked for with deleteLater normally wait for the event loop. Sending them by
        // type carries them out now, while the objects the sheets refer to still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    SettingsWindow& settingsWindow() {
        // The shared pointer is a temporary, so the reference is good only while another owner
        // keeps the window. The settings window must already be open, since the cast's result is
        // dereferenced unchecked.
        return *std::dynamic_pointer_cast<SettingsWindow>(delegate->settingsWindow());
    }
    // The pictures double as the documentation's, so no control shows the keyboard focus.
    Pixels picture(QWidget& window, const std::string& name) {
        // The order matters: the layout settles first, then the focus moves to the window itself,
        // then the pending events let the control that lost it repaint, and only then is the
        // picture taken.
        settle();
        window.setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        QImage image = window.grab().toImage();
        testing::savePng(image, name + "-" + GetParam().name);
        // The image is moved, so it has to be saved before this. Pixels keeps a reference to the
        // window for mapping coordinates, so the window must outlive the result.
        return Pixels(std::move(image), window);
    }
    // Finds a background without knowing where the glyphs fall: in a text area the colour behind
    // the letters normally covers more pixels than any single shade of ink. The area must hold at
    // least one pixel, because the largest count is dereferenced without a test for an empty map.
    static QColor mostCommon(const Pixels& px, const QWidget& w, QRect area) {
        std::unordered_map<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) ++counts[px.at(w, QPointF(x, y)).rgb()];
        return QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                   return a.second < b.second;
                               })->first);
    }
    // What is next to a control, on its row.
    static QColor beside(const Pixels& px, const QWidget& w) {
        // Two points left of the widget and halfway down. The negative x is intended: the point is
        // mapped into the window's picture, where it lands on whatever surrounds the widget.
        return px.at(w, QPointF(-2, w.height() / 2.0));
    }

    void record(const char* check, double ratio, const std::string& where) {
        // Added before the expectation, so a ratio that fails also shows up in the figures. EXPECT
        // rather than ASSERT lets one run list every failing place.
        record_.add(check, ratio, where);
        // Compared as strings, by content and not by address.
        const double needed = check == std::string(kText) || check == std::string(kSecondaryText)
                                  ? kTextContrast
                                  : kGraphicContrast;
        EXPECT_GE(ratio, needed) << check << " at " << where;
    }
    // Every label shown and enabled in `root`: its ink against the colour most of it shows.
    void labels(const Pixels& px, QWidget& root) {
        for (QLabel* label : root.findChildren<QLabel*>()) {
            // isVisibleTo asks whether the label would show if root did, which drops labels on tab
            // pages that are not selected. Disabled labels are held to no ratio, and a label
            // without text has no ink to measure.
            if (!label->isVisibleTo(&root) || !label->isEnabled() || label->text().isEmpty()) continue;
            const QRect area = label->contentsRect();
            const QColor bg = mostCommon(px, *label, area);
            const bool secondary = dynamic_cast<widgets::SecondaryLabel*>(label) != nullptr;
            // Smoothed letters are mostly blends of ink and background, so an average would
            // understate the contrast. The strongest pixel comes closest to the true ink colour.
            record(secondary ? kSecondaryText : kText, px.strongest(*label, area, bg),
                   label->text().toStdString());
        }
    }
    void toggle(const Pixels& px, const widgets::ToggleSwitch& s) {
        const QRectF track = s.trackRect();
        // Six points in from the left end when on and from the right end when off, so the sample
        // falls on the track at the end away from the knob.
        const QPointF inTrack = s.isChecked() ? QPointF(track.left() + 6, track.center().y())
                                              : QPointF(track.right() - 6, track.center().y());
        record(s.isChecked() ? kSwitchOn : kSwitchOff, contrastRatio(px.at(s, inTrack), beside(px, s)),
               s.accessibleName().toStdString());
    }
    void slider(const Pixels& px, const QSlider& q) {
        // A cast to a reference throws std::bad_cast if the slider is not the kit's own, so a
        // wrong widget ends the test instead of being measured with made-up geometry.
        const auto& s = dynamic_cast<const widgets::Slider&>(q);
        const QRectF groove = s.grooveRect();
        const QRectF knob = s.knobRect();
        // Four points above the middle of the groove, inside the slider's own area but clear of
        // the groove.
        const QColor row = px.at(s, QPointF(groove.center().x(), groove.top() - 4));
        // Each part is sampled two points in from its end of the groove, and only if the knob
        // stops more than four points short of that end. A slider at its minimum or maximum
        // therefore records just one of the two parts.
        if (knob.right() + 4 < groove.right())
            record(kGrooveEmpty,
                   contrastRatio(px.at(s, QPointF(groove.right() - 2, groove.center().y())), row), "slider");
        if (knob.left() - 4 > groove.left())
            record(kGrooveFilled,
                   contrastRatio(px.at(s, QPointF(groove.left() + 2, groove.center().y())), row), "slider");
    }
    // An edge one point inside the room kept for the focus ring, against the row beside it.
    void edge(const Pixels& px, const QWidget& w, const std::string& where) {
        // The search covers two columns and five rows around the middle, so a thin line is found
        // even if it is blended over two pixels. For a widget 28 high the rows are 12 to 16.
        const int x = static_cast<int>(kFocusMargin);
        record(kBoundary, px.strongest(w, QRect(x, w.height() / 2 - 2, 2, 5), beside(px, w)), where);
    }
    // A kit button: its edge, and its title against its fill.
    void button(const Pixels& px, const QPushButton& b) {
        const int m = static_cast<int>(kFocusMargin);
        // Four points inside the focus margin, past the edge line and before the area searched for
        // the title.
        const QColor fill = px.at(b, QPointF(m + 4, b.height() / 2.0));
        // A default button is told from the row by its fill, so it has no separate edge check;
        // other buttons are measured at their edge.
        if (b.isDefault()) {
            record(kDefaultButton, contrastRatio(fill, beside(px, b)), b.text().toStdString());
        } else {
            edge(px, b, b.text().toStdString());
        }
        // The search area is inset by six points at the sides and three above and below, beyond
        // the margin. If the margin were 3, an 80 by 28 button would be searched in a 62 by 16
        // area from (9, 6). Were the edge line included, it could pass for the ink and hide a
        // faint title.
        record(kText,
               px.strongest(b, QRect(m + 6, m + 3, b.width() - 2 * m - 12, b.height() - 2 * m - 6), fill),
               b.text().toStdString());
    }
    void segments(const Pixels& px, const QAbstractButton& selected, const QAbstractButton& other) {
        const auto fillOf = [&px](const QAbstractButton& s) {
            // Centred across but just below the top margin, so the sample is fill and not a letter
            // of the title.
            return px.at(s, QPointF(s.width() / 2.0, kFocusMargin + 2));
        };
        const QColor chosen = fillOf(selected);
        const QColor plain = fillOf(other);
        record(kSegmentSelected, contrastRatio(chosen, plain), selected.text().toStdString());
        // Measured beside the parent, which holds both segments; next to the segment itself the
        // sample could fall on its neighbour.
        record(kSegmentOnRow, contrastRatio(chosen, beside(px, *selected.parentWidget())),
               selected.text().toStdString());
        edge(px, *other.parentWidget(), "segmented control");
        for (const QAbstractButton* s : {&selected, &other}) {
            const int m = static_cast<int>(kFocusMargin);
            record(kText,
                   px.strongest(*s, QRect(m + 4, m + 4, s->width() - 2 * m - 8, s->height() - 2 * m - 8),
                                fillOf(*s)),
                   s->text().toStdString());
        }
    }
    void tabBar(const Pixels& px, SettingsWindow& window) {
        for (SettingsTab tab : kSettingsTabs) {
            QToolButton& b = testing::tabButton(window, tab);
            const int m = static_cast<int>(kFocusMargin);
            // The sample is on the last row of the area searched below, left of it by two points,
            // so fill and ink come from the same part of the button.
            const QColor pad = px.at(b, QPointF(m + 2, b.height() - m - 3));
            // The search starts 30 points down, so nothing drawn higher on the button can count as
            // the title's ink.
            record(kText,
                   px.strongest(b, QRect(m + 4, 30, b.width() - 2 * m - 8, b.height() - 30 - m - 2), pad),
                   "tab " + b.text().toStdString());
        }
    }

    // Built after the base fixture and destroyed before it, so the palette is in force for the
    // whole test body and for this class's destructor.
    testing::PaletteScope scope_;
    ContrastRecord record_;
};

TEST_P(LegibilityTest, EveryTabAndTheStyleEditorStayLegible) {
    // General: one switch on, one off.
    GeneralSettingsTab& g = general();
    SettingsWindow& window = settingsWindow();
    {
        // Each picture lives in its own block, because its pixels describe the window only until
        // the next change of tab or setting.
        const Pixels px = picture(window.widget(), "legibility-general");
        labels(px, window.widget());
        tabBar(px, window);
        toggle(px, testing::named<widgets::ToggleSwitch>(g, general_names::kShowMenuBarIconSwitch));
        toggle(px, testing::named<widgets::ToggleSwitch>(g, general_names::kLaunchAtLoginSwitch));
        button(px, testing::named<QPushButton>(g, general_names::kCheckForUpdatesButton));
    }

    // Background: a custom style selected, so its edit button is enabled.
    const DockStyle mine = customStyle("Mine");
    // The style has to be in the store before it can be selected by its identifier, and the page
    // must settle before it is read.
    store().setCustomStyles({mine});
    store().selectStyle(mine.id);
    settle();
    BackgroundSettingsTab& b = background();
    {
        const Pixels px = picture(window.widget(), "legibility-background");
        labels(px, window.widget());
        button(px, testing::editStyleButton(b));
        for (TileButton* tile : testing::styleGrid(b).tiles()) {
            // Null for a tile that is not a style. Such a tile is measured as an ordinary
            // boundary, and its caption as secondary text.
            const auto* style = dynamic_cast<StyleTile*>(tile);
            const QColor row = px.at(*tile, QPointF(-4, tile->height() / 2.0));
            // Only the leftmost column, without the 12 points at its top and bottom, so the
            // straight part of the edge is what gets measured.
            const double edgeRatio = px.strongest(*tile, QRect(0, 12, 1, tile->height() - 24), row);
            record(style && style->item().isSelected ? kSelectedTile : kBoundary, edgeRatio,
                   tile->text().toStdString());
            // A band 15 high that starts 20 above the bottom: rows 80 to 94 of a tile 100 high.
            // Its own most common colour serves as the background.
            const QRect caption(6, tile->height() - 20, tile->width() - 12, 15);
            record(style ? kText : kSecondaryText,
                   px.strongest(*tile, caption, mostCommon(px, *tile, caption)),
                   "tile " + tile->text().toStdString());
        }
    }

    // Dots: on, with the glow and Apple's switch off, then off for the hint.
    window.select(SettingsTab::dots);
    const QWidget* d = &testing::pageOf(window, SettingsTab::dots);
    ASSERT_TRUE(d);
    // Fixes which segment is selected, since segments() below is told that the pill is the chosen
    // one and the circle the other.
    store().setIndicatorShape(IndicatorShape::pill);
    settle();
    {
        const Pixels px = picture(window.widget(), "legibility-dots");
        labels(px, window.widget());
        for (auto* s : {&testing::dots::dotsSwitch(*d), &testing::dots::hideAppleSwitch(*d),
                        &testing::dots::glowSwitch(*d)})
            toggle(px, *s);
        slider(px, testing::dots::sizeSlider(*d).slider());
        slider(px, testing::dots::distanceSlider(*d).slider());
        segments(px, testing::dots::shapeButton(*d, IndicatorShape::pill),
                 testing::dots::shapeButton(*d, IndicatorShape::circle));
        edge(px, testing::dots::colorWell(*d), "colour well");
        button(px, testing::dots::editButton(*d));
    }
    // With the dots off, labels() skips whatever label the tab disables, so what gets measured is
    // the text still enabled, and the switch in its off state.
    store().setIndicatorsEnabled(false);
    settle();
    {
        const Pixels px = picture(window.widget(), "legibility-dots-off");
        labels(px, window.widget());
        toggle(px, testing::dots::dotsSwitch(*d));
    }

    // The style editor on that custom style.
    presentStyleEditor(window.contentView(), styleEditorContext(services, program.views().tooltipPanel()),
                       StyleEditorRequest::makeEdit(mine), [] {});
    settle();
    StyleEditorSheet* sheet = nullptr;
    // Sheets that are closed but not yet deleted are still children of the window, so the open one
    // is looked for.
    for (auto* open : testing::childrenOfType<StyleEditorSheet>(window.widget()))
        if (open->isOpen()) sheet = open;
    ASSERT_TRUE(sheet);
    {
        // The picture is of the sheet alone, so the sheet is also the root to which the widgets'
        // coordinates are mapped.
        const Pixels px = picture(*sheet, "legibility-style-editor");
        labels(px, *sheet);
        toggle(px, softEdgeSwitch(*sheet));
        slider(px, lineSizeSlider(*sheet).row().slider());
        slider(px, opacitySlider(*sheet).row().slider());
        // The direction comes from the style being edited, so the buttons are asked which of them
        // is selected before they are passed in that order.
        const bool along = alongButton(*sheet).isChecked();
        segments(px, along ? alongButton(*sheet) : acrossButton(*sheet),
                 along ? acrossButton(*sheet) : alongButton(*sheet));
        edge(px, nameField(*sheet), "name field");
        edge(px, *lineSizeSlider(*sheet).numberField(), "line size field");
        edge(px, dockColorWell(*sheet), "dock colour well");
        for (QPushButton* b : {deleteButton(*sheet), &cancelButton(*sheet), &saveButton(*sheet)})
            button(px, *b);
    }

    // The figures, for the record.
    std::ofstream out(std::string(RIVURAZI_TEST_OUTPUT_DIR) + "/contrast-" + GetParam().name + ".txt");
    // One line for each check, in alphabetical order because the record is a map. The console
    // rounds to two decimals, while the file keeps the stream's default precision and separates
    // the fields with tabs.
    for (const auto& [check, lowest] : record_.lowest()) {
        std::printf("[%s] lowest %-36s %.2f : 1 (%s)\n", GetParam().name, check.c_str(), lowest.ratio,
                    lowest.where.c_str());
        out << check << "\t" << lowest.ratio << "\t" << lowest.where << "\n";
    }
}

// The whole test runs once for each palette, and the palette's name becomes the ending of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Palettes, LegibilityTest,
                         ::testing::Values(PaletteCase{"light", testing::lightPalette},
                                           PaletteCase{"dark", testing::darkPalette}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rivurazi::ui
