/*
 * Maps a real-valued range onto an integer slider and ties a tooltip to the row. A user's move
 * travels from the slider's signal through value() to the stored callback, while setValue() goes
 * the other way with signals blocked. Press and release set the dragging flag, and the tooltip is
 * suppressed in between.
 */
#include "tooltip/vyn_slider_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "tooltip/vyn_tooltip_modifier.h"
#include "widgets/slider.h"

namespace rivurazi::ui {

namespace {

// Qt's sliders count in whole steps; this many make the slider continuous enough.
constexpr int kSteps = 1000;

}  // namespace

VynSliderRow::VynSliderRow(std::shared_ptr<VynTooltipFloatingPanelController> panel,
                           const std::string& tooltip, Range range, QWidget* parent)
    : VynSliderRow(std::move(panel), tooltip, range, nullptr, parent) {}

VynSliderRow::VynSliderRow(std::shared_ptr<VynTooltipFloatingPanelController> panel,
                           const std::string& tooltip, Range range, QWidget* trailing, QWidget* parent)
    : QWidget(parent), range_(range), slider_(new widgets::Slider()) {
    slider_->setRange(0, kSteps);
    if (!trailing) {
        label_ = new QLabel;
        label_->setObjectName(kValueLabelName);
        label_->setFixedWidth(kValueLabelWidth);
        label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        trailing = label_;
    }
    // The layout is installed on the row, so the slider and the trailing widget become its
    // children and are deleted with it.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(slider_, 1, Qt::AlignVCenter);
    layout->addWidget(trailing, 0, Qt::AlignVCenter);

    QObject::connect(slider_, &QSlider::valueChanged, this, [this](int) {
        if (valueChanged_) valueChanged_(value());
    });
    QObject::connect(slider_, &QSlider::sliderPressed, this, [this] { setDragging(true); });
    QObject::connect(slider_, &QSlider::sliderReleased, this, [this] { setDragging(false); });
    tooltip_ = VynTooltipModifier::attach(*this, std::move(panel), {.text = tooltip});
}

void VynSliderRow::setValue(double value) {
    const double span = range_.max - range_.min;
    // A range with no positive span has no scale to divide by, so the slider rests at step 0. With
    // a range of 2 to 10, the value 4 gives 0.25 and so step 250.
    const double fraction = span > 0 ? std::clamp((value - range_.min) / span, 0.0, 1.0) : 0.0;
    const QSignalBlocker blocker(slider_);
    slider_->setValue(static_cast<int>(std::lround(fraction * kSteps)));
}

double VynSliderRow::value() const {
    // Multiplying first keeps this in double: slider_->value() / kSteps alone is an integer
    // division, 0 for every step below 1000. Step 250 of the range 2 to 10 reads back as 2 + 8 *
    // 250 / 1000 = 4.
    return range_.min + (range_.max - range_.min) * slider_->value() / kSteps;
}

void VynSliderRow::setValueLabel(const QString& text) {
    if (label_) label_->setText(text);
}

void VynSliderRow::setDragging(bool dragging) {
    isDragging_ = dragging;
    if (tooltip_) tooltip_->setSuppressed(dragging);
}

}  // namespace rivurazi::ui
