/*
 * Checks the Dots page in both directions: a control that is used must change the stored setting,
 * and a setting changed elsewhere must show on the page. The fixture opens the settings window on
 * the simulated Mac and hands out its page, and the tests then click, or write to the settings or
 * the defaults beneath them. Changes travel on the simulated main loop, so a test runs it until
 * idle before it reads the controls, the preview or the store. The window pointer and capture()
 * work only after openDots(). The last test drives the page's model without a window.
 */
#include "settings_ui/dots_tab.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "settings/app_settings.h"
#include "settings/color_text.h"
#include "settings_ui/dock_preview.h"
#include "settings_ui/per_app_indicator_colors_editor.h"
#include "settings_ui/settings_tabs_fixture.h"
#include "settings_ui/settings_window.h"
#include "settings_ui/sheet_controls.h"
#include "shell_ui/shell_views_fixture.h"
#include "support/tooltip_panel_window.h"
#include "tooltip/vyn_slider_row.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_modifier.h"
#include "tooltip/vyn_tooltip_texts.h"
#include "widgets/color_well.h"
#include "widgets/form_row.h"
#include "widgets/toggle_switch.h"

namespace rivurazi::ui {
namespace {

using testing::savePng;

// The Dots page of the settings window the program opens on the simulated Mac.
class DotsTabTest : public testing::ShellViewsTest {
  protected:
    // Opens the window through the delegate, runs the loop, then selects the page. Google Test's
    // ASSERT macros need a void function, so the checks are EXPECTs, and at(0) throws if the page
    // is not there.
    DotsSettingsTab& openDots() {
        delegate->openSettings();
        mac.runUntilIdle();
        window = std::dynamic_pointer_cast<SettingsWindow>(delegate->settingsWindow());
        EXPECT_TRUE(window);
        window->select(SettingsTab::dots);
        const auto tabs =
            testing::childrenOfType<DotsSettingsTab>(testing::pageOf(*window, SettingsTab::dots));
        EXPECT_EQ(tabs.size(), 1u);
        return *tabs.at(0);
    }
    // What the settled window shows, as the README's pictures.
    void capture(const std::string& name) {
        // The simulated loop runs first, because the changes it delivers are what Qt then has to
        // lay out and paint.
        mac.runUntilIdle();
        window->widget().setFocus(Qt::OtherFocusReason);  // no control shows the keyboard focus
        QCoreApplication::processEvents();                // Qt lays the page out again on its own loop
        savePng(window->widget().grab().toImage(), name);
    }
    // The count covers the whole log since the start, so a caller needs the difference of two
    // readings.
    std::size_t settingsChangeRequests() {
        return mac.log().count("coordinator", "refresh requested trigger=settingsChange");
    }

    // Null until openDots() sets it; the shared pointer keeps the window alive for the rest of the
    // test.
    std::shared_ptr<SettingsWindow> window;
};

TEST_F(DotsTabTest, WithDotsOffTheHintShowsTheOptionsAreDisabledAndTheMenuTurnsThemOnAtOnce) {
    // Turned off before the page opens, so this also covers a page that starts out disabled and
    // not just one that becomes so.
    services.settings()->setIndicatorsEnabled(false);
    mac.runUntilIdle();
    DotsSettingsTab& tab = openDots();
    mac.runUntilIdle();
    EXPECT_TRUE(testing::dots::hint(tab).isVisibleTo(&tab));
    EXPECT_EQ(testing::dots::hint(tab).text(), "Turn on custom colored dots to change these options.");
    for (widgets::FormRow* row : testing::dots::optionRows(tab))
        EXPECT_FALSE(row->isEnabled()) << row->titleLabel().text().toStdString();
    // The switch stays usable while the rows beneath it are disabled; otherwise the page would
    // offer no way to turn the dots back on.
    EXPECT_TRUE(testing::dots::dotsSwitch(tab).isEnabled());
    EXPECT_FALSE(testing::dots::preview(tab).input().showIndicators);
    EXPECT_TRUE(testing::dots::preview(tab).input().minimal);
    capture("dots_tab_off");

    // Disabled rows take no input.
    const double size = services.settings()->indicatorSize();
    // These are mouse events sent to the widgets, not calls that set a value. The slider is
    // pressed at its right end, and the size is compared with the one read beforehand, so the test
    // does not depend on the default.
    QTest::mouseClick(&testing::dots::glowSwitch(tab), Qt::LeftButton);
    QTest::mouseClick(&testing::dots::sizeSlider(tab).slider(), Qt::LeftButton, {},
                      testing::dots::sizeSlider(tab).slider().rect().topRight());
    mac.runUntilIdle();
    EXPECT_FALSE(services.settings()->indicatorGlow());
    EXPECT_EQ(services.settings()->indicatorSize(), size);

    // The change comes from outside the page, and the page that is already open has to follow
    // without being opened again.
    delegate->toggleIndicators();
    mac.runUntilIdle();
    EXPECT_FALSE(testing::dots::hint(tab).isVisibleTo(&tab));
    for (widgets::FormRow* row : testing::dots::optionRows(tab)) EXPECT_TRUE(row->isEnabled());
    EXPECT_TRUE(testing::dots::dotsSwitch(tab).isChecked());
    EXPECT_TRUE(testing::dots::preview(tab).input().showIndicators);
    // A colour that stands out on the default plate's white line, for the picture.
    services.settings()->setIndicatorColor(Color::srgb(1, 0.23, 0.19));
    capture("dots_tab_on");
}

TEST_F(DotsTabTest, SliderLabelsRoundHalvesAwayFromZeroAndWritesAreClamped) {
    DotsSettingsTab& tab = openDots();
    // 4.5 separates the two common ways of rounding: away from zero gives 5, while rounding halves
    // to even would give 4. The 13.5 further down gives 14 either way.
    services.settings()->setIndicatorSize(4.5);
    mac.runUntilIdle();
    EXPECT_EQ(testing::named<QLabel>(testing::dots::sizeSlider(tab), VynSliderRow::kValueLabelName).text(),
              "5 pt");

    QSlider& distance = testing::dots::distanceSlider(tab).slider();
    distance.setValue(distance.minimum());  // as the user moves it
    mac.runUntilIdle();
    EXPECT_EQ(services.settings()->indicatorDistanceToIcon(), 0);
    EXPECT_EQ(
        testing::named<QLabel>(testing::dots::distanceSlider(tab), VynSliderRow::kValueLabelName).text(),
        "0 pt");

    struct Case {
        double stored;
        const char* sizeLabel;
    };
    // 3.49 lies just below a half and must go down to 3; 2 and 14 are whole and must stay as they
    // are.
    for (const Case c : {Case{2, "2 pt"}, Case{3.49, "3 pt"}, Case{13.5, "14 pt"}, Case{14, "14 pt"}}) {
        services.settings()->setIndicatorSize(c.stored);
        mac.runUntilIdle();
        EXPECT_EQ(
            testing::named<QLabel>(testing::dots::sizeSlider(tab), VynSliderRow::kValueLabelName).text(),
            c.sizeLabel)
            << c.stored;
    }
    // Outside values written to the domain show clamped.
    mac.standardDefaults().set(keys::kIndicatorDistanceToIcon, Value(40.0));
    // The 40 above was written straight to the defaults, past the settings object. Writing another
    // setting makes the page read its values again.
    services.settings()->setIndicatorGlow(true);  // any announcement redraws
    mac.runUntilIdle();
    EXPECT_EQ(
        testing::named<QLabel>(testing::dots::distanceSlider(tab), VynSliderRow::kValueLabelName).text(),
        "12 pt");
    // The handle and the label have to agree: 40 is beyond the range, so the label says 12 pt and
    // the handle stands at its end.
    EXPECT_EQ(testing::dots::distanceSlider(tab).slider().value(),
              testing::dots::distanceSlider(tab).slider().maximum());
}

TEST_F(DotsTabTest, HideApplesIndicatorsStoresTrueThenOneSettingsChangeRefreshFollows) {
    DotsSettingsTab& tab = openDots();
    // Every write makes the overlays ask for their own refreshes; the switch adds exactly one.
    auto requestsCausedBy = [&](QAbstractButton& control) {
        // Clicks a control once, lets all that follows settle, and returns how many refresh
        // requests were added to the log.
        const std::size_t before = settingsChangeRequests();
        control.click();
        mac.runUntilIdle();
        return settingsChangeRequests() - before;
    };
    // The glow switch gives the baseline, what one plain write causes. If that is 2 requests,
    // hiding Apple's indicators must cause 3. Comparing the two keeps the test free of a fixed
    // number that would change with the overlays.
    const std::size_t byGlow = requestsCausedBy(testing::dots::glowSwitch(tab));
    const std::size_t byHide = requestsCausedBy(testing::dots::hideAppleSwitch(tab));
    EXPECT_TRUE(services.settings()->hideAppleIndicators());
    EXPECT_TRUE(testing::dots::hideAppleSwitch(tab).isChecked());
    EXPECT_EQ(byHide, byGlow + 1);
}

TEST_F(DotsTabTest, APickedColourIsStoredAsSixUpperCaseDigitsAndThePreviewsDotsTakeIt) {
    mac.standardDefaults().set(keys::kIndicatorColorHex, Value("not a colour"));
    DotsSettingsTab& tab = openDots();
    mac.runUntilIdle();
    // Unparsable: white in the well, kept in the store until the user picks.
    EXPECT_EQ(testing::dots::colorWell(tab).color(), QColor(Qt::white));
    EXPECT_EQ(services.settings()->indicatorColorText(), "not a colour");

    // The three channels become two hex digits each, 1A, 2B and FC, with no alpha digits after
    // them.
    testing::dots::colorWell(tab).pick(QColor(0x1a, 0x2b, 0xfc));
    mac.runUntilIdle();
    EXPECT_EQ(services.settings()->indicatorColorText(), "#1A2BFC");
    EXPECT_EQ(testing::dots::preview(tab).input().indicatorColor, "#1A2BFC");
    // The drawn dot of the first tile has that colour.
    const QImage image = testing::dots::preview(tab).grab().toImage();
    // The layout is computed for a box moved to the origin, and the box's own corner is added
    // afterwards. A dot centred at (30, 40) in a box that starts at (10, 10) is therefore looked
    // up at (40, 50) in the grabbed picture.
    const QRectF box = testing::dots::preview(tab).box();
    const auto layout =
        DockPreview::layout(QRectF(QPointF(0, 0), box.size()), testing::dots::preview(tab).input());
    const QPointF dot = layout.dots.at(0).center() + box.topLeft();
    const QColor drawn = image.pixelColor(dot.toPoint());
    EXPECT_NEAR(drawn.red(), 0x1a, 4);  // the dot's edge is smoothed into its neighbours
    EXPECT_NEAR(drawn.green(), 0x2b, 4);
    EXPECT_NEAR(drawn.blue(), 0xfc, 4);
}

TEST_F(DotsTabTest, EveryControlWritesItsSettingAndCarriesItsTooltip) {
    DotsSettingsTab& tab = openDots();
    auto settings = services.settings();
    testing::dots::glowSwitch(tab).click();
    testing::dots::shapeButton(tab, IndicatorShape::bar).click();
    // Moving the slider to its maximum has to store 14, the upper end of the size range in points.
    testing::dots::sizeSlider(tab).slider().setValue(testing::dots::sizeSlider(tab).slider().maximum());
    mac.runUntilIdle();
    EXPECT_TRUE(settings->indicatorGlow());
    EXPECT_EQ(settings->indicatorShape(), IndicatorShape::bar);
    EXPECT_EQ(settings->indicatorSize(), 14);
    EXPECT_TRUE(testing::dots::shapeButton(tab, IndicatorShape::bar).isChecked());
    EXPECT_EQ(testing::dots::shapeButton(tab, IndicatorShape::circle).text(), "Circle");
    EXPECT_EQ(testing::dots::shapeButton(tab, IndicatorShape::pill).text(), "Pill");

    struct Tip {
        QWidget* control;
        std::string text;
    };
    // A switch's, the colour's, the shape's and the button's tooltip belong to the whole row, title
    // and symbol included; the sliders carry theirs.
    const Tip tips[] = {
        {testing::dots::dotsSwitch(tab).parentWidget(), tooltips::kCustomColoredDots},
        {testing::dots::optionRows(tab)[0], tooltips::kHideAppleIndicators},
        {testing::dots::optionRows(tab)[1], tooltips::kDotColor},
        {&testing::dots::sizeSlider(tab), tooltips::kDotSize},
        {&testing::dots::distanceSlider(tab), tooltips::kDotDistance},
        {testing::dots::optionRows(tab)[4], tooltips::kDotShape},
        {testing::dots::optionRows(tab)[5], tooltips::kGlow},
        {testing::dots::optionRows(tab)[6], tooltips::kPerAppColors},
    };
    for (const Tip& tip : tips) {
        auto* modifier = VynTooltipModifier::of(*tip.control);
        // The modifier is dereferenced just below, so a widget without one has to end the test
        // here.
        ASSERT_TRUE(modifier) << tip.text;
        EXPECT_EQ(modifier->configuration().text, tip.text);
        EXPECT_EQ(modifier->configuration().placement, VynTooltipPlacement::below);
        EXPECT_TRUE(modifier->configuration().hideWhileInteracting);
    }

    // The other direction: a shape set in the store must move the checked segment.
    settings->setIndicatorShape(IndicatorShape::pill);
    mac.runUntilIdle();
    EXPECT_TRUE(testing::dots::shapeButton(tab, IndicatorShape::pill).isChecked());
}

TEST_F(DotsTabTest, ASwitchRowsTooltipShowsOverItsTitleAndSymbolToo) {
    DotsSettingsTab& tab = openDots();
    // The pointer moves below need a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window->widget()));
    auto panel = program.views().tooltipPanel();
    ASSERT_TRUE(panel);
    const std::pair<widgets::FormRow*, std::string> rows[] = {
        {dynamic_cast<widgets::FormRow*>(testing::dots::dotsSwitch(tab).parentWidget()),
         tooltips::kCustomColoredDots},
        {testing::dots::optionRows(tab)[0], tooltips::kHideAppleIndicators},
        {testing::dots::optionRows(tab)[5], tooltips::kGlow},
    };
    for (const auto& [row, text] : rows) {
        // The first row comes from a cast that yields null if the switch's parent is not a form
        // row.
        ASSERT_TRUE(row);
        for (QWidget* part :
             {static_cast<QWidget*>(&row->titleLabel()),
              static_cast<QWidget*>(&testing::named<QLabel>(*row, widgets::FormRow::kSymbolName))}) {
            SCOPED_TRACE(text);
            QTest::mouseMove(part, part->rect().center());
            // Simulated time moves on by 0.6 seconds, long enough for the tooltip to appear,
            // without the test really waiting.
            mac.advance(seconds(0.6));
            EXPECT_TRUE(panel->isVisible());
            EXPECT_EQ(testing::tooltip_panel::text(), text);
            // The pointer goes to the bottom left corner of the window, and the panel must be gone
            // before the next part is tried. Otherwise a panel left over from this part could pass
            // for the next one's.
            QTest::mouseMove(&window->widget(), QPoint(2, window->widget().height() - 2));
            mac.runUntilIdle();
            EXPECT_FALSE(panel->isVisible());
        }
    }
}

TEST_F(DotsTabTest, EditOpensThePerAppSheetOnTheSettingsWindowAndClosingItAnyWayLetsItOpenAgain) {
    DotsSettingsTab& tab = openDots();
    // The second round also proves that closing with the Done button lets the sheet open again.
    for (bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape);
        testing::dots::editButton(tab).click();
        mac.runUntilIdle();
        // The sheet on the settings window.
        auto sheets = [&] { return testing::childrenOfType<PerAppIndicatorColorsEditor>(window->widget()); };
        ASSERT_EQ(sheets().size(), 1u);
        // QPointer becomes null when the sheet is destroyed, which is how the end of the sheet is
        // noticed below.
        QPointer<PerAppIndicatorColorsEditor> sheet = sheets().front();
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->parentWidget(), &window->widget());
        testing::dots::editButton(tab).click();  // the sheet is shown once
        mac.runUntilIdle();
        ASSERT_EQ(sheets().size(), 1u);
        EXPECT_EQ(sheets().front(), sheet);
        if (byEscape)
            QTest::keyClick(sheet, Qt::Key_Escape);
        else
            doneButton(*sheet).click();
        // The sheet may be deleted some turns after it closes, so the test waits for the pointer
        // to clear.
        EXPECT_TRUE(testing::waitFor([&] { return sheet.isNull(); }));
        EXPECT_TRUE(sheets().empty());
    }
}

TEST_F(DotsTabTest, TheModelMarksThePerAppSheetShownUntilItCloses) {
    int changes = 0;
    // The callback counts the announcements. They are read without running the loop, so the model
    // has to make them within the calls.
    DotsTabModel model(*services.settings(), mac.mainLoop(), [&changes] { ++changes; });
    EXPECT_FALSE(model.state().perAppColorsEditorShown);
    model.showPerAppColorsEditor();
    model.showPerAppColorsEditor();  // shown once
    EXPECT_TRUE(model.state().perAppColorsEditorShown);
    // Two calls but one announcement: the second finds the sheet already marked as shown.
    EXPECT_EQ(changes, 1);
    model.perAppColorsEditorClosed();
    EXPECT_FALSE(model.state().perAppColorsEditorShown);
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace rivurazi::ui
