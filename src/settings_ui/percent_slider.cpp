/*
 * Keeps a slider and a percentage text in step with one fraction, value_. Slider moves go straight
 * to report(), which stores the fraction, refreshes the text and tells the owner. A typed number
 * goes through commitField(), which first turns it into a fraction and moves the slider. Either
 * label_ or field_ exists, never both, and showPercentage() goes by which one is set.
 */
#include "settings_ui/percent_slider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "tooltip/vyn_slider_row.h"
#include "widgets/focus_ring.h"
#include "widgets/push_button.h"
#include "widgets/qt_text.h"

namespace rivurazi::ui {

namespace {

constexpr const char* kPercentSign = "%";

}  // namespace

PercentSlider::PercentSlider(std::shared_ptr<VynTooltipFloatingPanelController> panel, Options options,
                             QWidget* parent)
    : QWidget(parent) {
    QWidget* trailing = nullptr;
    if (options.editable) {
        trailing = new QWidget;
        auto* layout = new QHBoxLayout(trailing);
        layout->setContentsMargins(0, 0, 0, 0);
        field_ = new widgets::TextField;
        field_->setFixedWidth(kFieldWidth + 2 * static_cast<int>(widgets::kFocusMargin));
        field_->setAlignment(Qt::AlignRight);
        layout->addWidget(field_);
        layout->addWidget(new QLabel(widgets::qtText(kPercentSign)));
        // Qt emits this on Return and also when the field loses the focus, so leaving the field
        // commits it too.
        QObject::connect(field_, &QLineEdit::editingFinished, this, [this] { commitField(); });
    } else {
        label_ = new QLabel;
        label_->setObjectName(QString::fromLatin1(kPercentName));
        label_->setFixedWidth(kLabelWidth);
        label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        trailing = label_;
    }
    row_ =
        new VynSliderRow(std::move(panel), options.tooltip.value_or(std::string()), {0, 1}, trailing, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row_);
    row_->setValueChanged([this](double v) { report(v); });
    showPercentage();
}

long long PercentSlider::percentage(double value) {
    return std::llround(value * 100);
}

// 150 gives 1, -5 gives 0 and 12.5 gives 0.125, which percentage() then shows as 13.
double PercentSlider::fractionForPercent(double percent) {
    return std::clamp(percent, 0.0, 100.0) / 100;
}

// The value is taken as given; only typed numbers are clamped.
void PercentSlider::setValue(double value) {
    value_ = value;
    row_->setValue(value);
    showPercentage();
}

void PercentSlider::showPercentage() {
    const long long p = percentage(value_);
    if (label_) label_->setText(QString::number(p) + widgets::qtText(kPercentSign));
    // A field lays its text out again even when it is the same, and the editor pushes its draft
    // back after every move of the slider.
    if (field_ && !field_->hasFocus()) {
        const QString text = QLocale().toString(p);
        if (field_->text() != text) field_->setText(text);
    }
}

void PercentSlider::commitField() {
    bool ok = false;
    const double typed = QLocale().toDouble(field_->text().trimmed(), &ok);
    // QLocale also reads infinities and NaN as numbers; NaN would pass through the clamp
    // unchanged.
    if (ok && std::isfinite(typed)) {
        const double fraction = fractionForPercent(typed);
        if (fraction != value_) {
            setValue(fraction);
            report(fraction);
        }
    }
    // What the field shows is always what is stored.
    field_->setText(QLocale().toString(percentage(value_)));
}

// value_ is stored before the callback runs, so a handler that asks value() gets the new fraction.
void PercentSlider::report(double value) {
    value_ = value;
    showPercentage();
    if (valueChanged_) valueChanged_(value);
}

}  // namespace rivurazi::ui
