/*
 * Builds a percent control from a slider paired with an editable field or a read-only label, and
 * paints a small dock plate filled with a gradient. The control keeps its value as a fraction in
 * `value_`; a slider move or a finished entry updates it, refreshes the text and then reports
 * through `changed_`. Values set from code refresh the control without that report.
 */
#include "settings_ui/style_editor_stand_ins.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <algorithm>
#include <cmath>

namespace rivurazi::ui {

StyleEditorPercentSlider::StyleEditorPercentSlider(bool editable, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    slider_ = new QSlider(Qt::Horizontal);
    // A thousand steps over the fraction 0 to 1, so one step is 0.1%: position 256 is 0.256, shown
    // as 26%.
    slider_->setRange(0, 1000);
    row->addWidget(slider_, 1);
    if (editable) {
        field_ = new QLineEdit;
        field_->setFixedWidth(36);
        field_->setAlignment(Qt::AlignRight);
        row->addWidget(field_);
        row->addWidget(new QLabel("%"));
        connect(field_, &QLineEdit::editingFinished, this, [this] {
            bool ok = false;
            double n = field_->text().toDouble(&ok);
            if (ok && std::isfinite(n)) {
                double v = std::clamp(n, 0.0, 100.0) / 100;
                if (v != value_) {
                    setValue(v);
                    if (changed_) changed_(v);
                }
            }
            // Runs for text that isn't a number too, which puts the current value back once the
            // field has lost focus.
            show();
        });
    } else {
        label_ = new QLabel;
        label_->setFixedWidth(44);
        label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(label_);
    }
    connect(slider_, &QSlider::valueChanged, this, [this](int v) {
        value_ = v / 1000.0;
        show();
        if (changed_) changed_(value_);
    });
    show();
}

void StyleEditorPercentSlider::setValue(double value) {
    value_ = value;
    // Without the blocker the slider's handler would replace `value_` with its rounded position
    // (0.1234 becomes 0.123) and report the change as a user's edit.
    QSignalBlocker block(slider_);
    slider_->setValue(static_cast<int>(std::lround(value * 1000)));
    show();
}

void StyleEditorPercentSlider::show() {
    const long long p = std::llround(value_ * 100);
    if (label_) label_->setText(QString::number(p) + "%");
    // Text being typed isn't replaced while the field has focus.
    if (field_ && !field_->hasFocus()) field_->setText(QString::number(p));
}

StyleEditorPreview::StyleEditorPreview(QWidget* parent) : QWidget(parent) {
    setFixedHeight(124);
}

void StyleEditorPreview::setFill(const Fill& fill) {
    fill_ = fill;
    update();
}

void StyleEditorPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    auto q = [](const Color& c) {
        return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
    };
    // Centred, with 16 px left below it: in a 420 × 124 widget the plate starts at (44, 51).
    QRectF dock(width() / 2.0 - 166, height() - 10 - 6 - 57, 332, 57);
    QLinearGradient g(fill_.alongDock ? dock.topLeft() : dock.topLeft(),
                      fill_.alongDock ? dock.topRight() : dock.bottomLeft());
    g.setColorAt(0, q(fill_.start));
    g.setColorAt(fill_.midpoint, q(fill_.sharp ? fill_.start : fill_.end));
    g.setColorAt(1, q(fill_.end));
    p.fillRect(rect(), QColor(40, 40, 40));
    p.setBrush(g);
    p.drawRoundedRect(dock, 13, 13);
}

}  // namespace rivurazi::ui
