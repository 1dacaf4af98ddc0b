#include "widgets/color_well.h"

#include <QColorDialog>
#include <QPainter>

namespace rivurazi::widgets {

ColorWell::ColorWell(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    QObject::connect(this, &QAbstractButton::clicked, this, [this] { openDialog(); });
}

void ColorWell::setColor(const QColor& color) {
    if (!color.isValid()) return;
    QColor opaque = color;
    opaque.setAlpha(255);
    if (opaque == color_) return;
    color_ = opaque;
    update();
}

void ColorWell::pick(const QColor& color) {
    if (!color.isValid()) return;
    setColor(color);
    if (onPicked_) onPicked_(color_);
}

bool ColorWell::isPicking() const {
    return dialog_ && dialog_->isVisible();
}

void ColorWell::openDialog() {
    // Window-modal on the well's window; the options leave out the alpha channel.
    auto* dialog = new QColorDialog(color_, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QColorDialog::ShowAlphaChannel, false);
    dialog->setWindowModality(Qt::WindowModal);
    QObject::connect(dialog, &QColorDialog::colorSelected, this, [this](const QColor& c) { pick(c); });
    dialog_ = dialog;
    dialog->open();
}

void ColorWell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(palette().color(QPalette::Button));
    p.drawRoundedRect(frame, 5, 5);
    QColor swatch = color_;
    if (!isEnabled()) swatch.setAlphaF(0.4f);
    p.setPen(Qt::NoPen);
    p.setBrush(swatch);
    p.drawRoundedRect(frame.adjusted(3, 3, -3, -3), 3, 3);
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        p.drawRoundedRect(frame, 5, 5);
    }
}

}  // namespace rivurazi::widgets
