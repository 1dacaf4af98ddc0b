// The percent slider: the shown percentage, the number field's commits, the tooltip while dragging.
#include "settings_ui/percent_slider.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "support/tooltip_panel_window.h"
#include "support/ui_test_support.h"
#include "tooltip/tooltip_fixture.h"
#include "tooltip/vyn_slider_row.h"
#include "tooltip/vyn_tooltip_texts.h"
#include "widgets/focus_ring.h"

namespace rivurazi::testing {
namespace {

using ui::PercentSlider;

// Drives the slider through its setter, its number field and its inner slider, and collects in
// `stored` each value the change callback delivers, so a test can tell a reported change from a
// silent one.
class PercentSliderTest : public TooltipTest {
  protected:
    PercentSlider* make(bool editable) {
        auto* slider =
            new PercentSlider(panel, {.editable = editable, .tooltip = tooltips::kLineSize}, host.get());
        slider->setGeometry(20, 150, 300, 30);
        slider->show();
        slider->setValueChanged([this](double v) { stored.push_back(v); });
        return slider;
    }
    std::vector<double> stored;
};

// 0.125 is exact in binary, so it gives a true tie at 12.5: rounding half to even would show 12%,
// not 13%. 0.004 is 0.4 percent and rounds down to 0%.
TEST_F(PercentSliderTest, ShowsTheWholePercentageHalvesAwayFromZero) {
    const std::pair<double, const char*> cases[] = {{0.125, "13%"}, {0.5, "50%"}, {0.35, "35%"},
                                                    {0, "0%"},      {1, "100%"},  {0.004, "0%"}};
    auto* slider = make(false);
    for (auto [value, text] : cases) {
        slider->setValue(value);
        EXPECT_EQ(named<QLabel>(*slider, PercentSlider::kPercentName).text(), QString::fromUtf8(text))
            << value;
    }
    EXPECT_EQ(named<QLabel>(*slider, PercentSlider::kPercentName).width(), PercentSlider::kLabelWidth);
    EXPECT_EQ(slider->numberField(), nullptr);
    // Values set from code must not come back through the callback, though the label follows them.
    EXPECT_TRUE(stored.empty());
}

TEST_F(PercentSliderTest, TypedNumbersAreClampedAndOtherTextIsIgnored) {
    auto* slider = make(true);
    slider->setValue(0.35);
    QLineEdit& field = *slider->numberField();
    EXPECT_EQ(field.text(), QLocale().toString(35));
    // 36 wide as drawn, with the room for the focus ring around it.
    EXPECT_EQ(field.width(), PercentSlider::kFieldWidth + 2 * static_cast<int>(widgets::kFocusMargin));

    // Typed numbers are percentages and stored ones fractions: 150 is held to 100 and reported as
    // 1.0. Keep 40 last, as the rejected text below must fall back to it.
    const std::pair<const char*, double> cases[] = {{"150", 1.0}, {"-5", 0.0}, {"40", 0.4}};
    for (auto [typed, fraction] : cases) {
        field.setText(QString::fromUtf8(typed));
        // setText does not emit editingFinished, so the commit is signalled by hand.
        Q_EMIT field.editingFinished();
        ASSERT_FALSE(stored.empty()) << typed;
        EXPECT_DOUBLE_EQ(stored.back(), fraction) << typed;
        EXPECT_DOUBLE_EQ(slider->value(), fraction);
        EXPECT_EQ(field.text(), QLocale().toString(PercentSlider::percentage(fraction)));
    }

    // The count is compared because a repeated report of 0.4 would leave the last value looking
    // unchanged.
    const auto before = stored.size();
    field.setText(QStringLiteral("lots"));
    Q_EMIT field.editingFinished();
    EXPECT_EQ(stored.size(), before);
    EXPECT_EQ(field.text(), QLocale().toString(40));
}

TEST_F(PercentSliderTest, SliderMovesAreReportedAndDraggingHidesTheTooltip) {
    auto* slider = make(false);
    // The division is in integers, so exactly 0.25 needs a maximum divisible by 4.
    slider->row().slider().setValue(slider->row().slider().maximum() / 4);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_DOUBLE_EQ(stored.back(), 0.25);
    EXPECT_EQ(named<QLabel>(*slider, PercentSlider::kPercentName).text(), QStringLiteral("25%"));

    // The tooltip has to be up first, or the final check would pass without the press hiding
    // anything.
    hoverToShow(slider->row());
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(tooltip_panel::text(), tooltips::kLineSize);
    Q_EMIT slider->row().slider().sliderPressed();
    mac.runUntilIdle();
    EXPECT_FALSE(panelShown());
    savePng(slider->grab().toImage(), "percent-slider");
}

}  // namespace
}  // namespace rivurazi::testing
