// The slider row: its value round trip, and its tooltip hidden while the slider is dragged.
#include "tooltip/vyn_slider_row.h"

#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include "support/tooltip_panel_window.h"
#include "support/ui_test_support.h"
#include "tooltip/tooltip_fixture.h"

namespace rivurazi::testing {
namespace {

using ui::VynSliderRow;

// Asks the style where it draws the handle, in the slider's own coordinates, as QTest's mouse
// calls expect. The option is filled by hand because QSlider::initStyleOption is protected. A
// press beside the handle would land on the groove and not start a drag.
QPoint handleCentre(const QSlider& slider) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    return slider.style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
        .center();
}

class VynSliderRowTest : public TooltipTest {
  protected:
    // The host owns the row, so tests never delete it. Its values run from 2 to 14, and it sits
    // below the fixture's two buttons.
    VynSliderRow* makeRow(const std::string& tooltip) {
        auto* row = new VynSliderRow(panel, tooltip, {2, 14}, host.get());
        row->setGeometry(20, 150, 300, 30);
        row->show();
        return row;
    }
};

TEST_F(VynSliderRowTest, ReportsUserMovesButNotValuesPushedIn) {
    auto* row = makeRow("Dot size in points (approximate).");
    std::vector<double> reported;
    row->setValueChanged([&](double v) { reported.push_back(v); });
    row->setValue(5);
    row->setValueLabel(QStringLiteral("5 pt"));
    EXPECT_DOUBLE_EQ(row->value(), 5);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(named<QLabel>(*row, VynSliderRow::kValueLabelName).text(), QStringLiteral("5 pt"));
    EXPECT_EQ(named<QLabel>(*row, VynSliderRow::kValueLabelName).width(), VynSliderRow::kValueLabelWidth);

    // Setting the inner slider directly stands in for a user's move. Its maximum, in the slider's
    // own units, has to come back as 14, the top of the row's range.
    row->slider().setValue(row->slider().maximum());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_DOUBLE_EQ(reported.back(), 14);
    // Values beyond the range are clamped: 99 becomes 14.
    row->setValue(99);
    EXPECT_DOUBLE_EQ(row->value(), 14);
}

TEST_F(VynSliderRowTest, DraggingHidesTheTooltipAndReleaseBringsNothingBack) {
    auto* row = makeRow("Dot size in points (approximate).");
    row->setValue(5);
    row->setValueLabel(QStringLiteral("5 pt"));
    hoverToShow(*row);
    ASSERT_TRUE(panelShown());

    QSlider& slider = row->slider();
    const QPoint handle = handleCentre(slider);
    QTest::mousePress(&slider, Qt::LeftButton, {}, handle);
    EXPECT_TRUE(row->isDragging());
    // Runs the main loop first, so a hide that was queued by the press counts as well.
    mac.runUntilIdle();
    EXPECT_FALSE(panelShown());
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, handle);
    EXPECT_FALSE(row->isDragging());
    // Longer than the 0.6 seconds hoverToShow() needs, so a hover delay restarted by the release
    // would bring the panel up here.
    mac.advance(seconds(1));
    EXPECT_FALSE(panelShown());

    // Only a fresh leave and enter make the tooltip available again after a drag.
    leave(*row);
    hoverToShow(*row);
    EXPECT_TRUE(panelShown());
    savePng(row->grab().toImage(), "slider-row");
}

TEST_F(VynSliderRowTest, EmptyTooltipGivesAPlainRow) {
    auto* row = makeRow("");
    EXPECT_EQ(ui::VynTooltipModifier::of(*row), nullptr);
    hoverToShow(*row);
    // The panel's window is not made until the first show, so null says more than hidden: no
    // tooltip was ever shown.
    EXPECT_EQ(tooltip_panel::window(), nullptr);
}

}  // namespace
}  // namespace rivurazi::testing
