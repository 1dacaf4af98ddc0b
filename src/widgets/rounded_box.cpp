#include "widgets/rounded_box.h"

#include <QPainter>

namespace rivurazi::widgets {

namespace {

QColor edgeColor(const QPalette& palette) {
    QColor edge = palette.color(QPalette::WindowText);
    edge.setAlphaF(0.1f);
    return edge;
}

}  // namespace

RoundedBox::RoundedBox(QWidget* parent) : QFrame(parent) {
    setAttribute(Qt::WA_StyledBackground, false);
}

void RoundedBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(edgeColor(palette()), 1));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRoundedRect(box, kCornerRadius, kCornerRadius);
}

RowSeparator::RowSeparator(int leadingInset, QWidget* parent) : QWidget(parent), leadingInset_(leadingInset) {
    setFixedHeight(1);
}

void RowSeparator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(leadingInset_, 0, width() - leadingInset_, 1), edgeColor(palette()));
}

}  // namespace rivurazi::widgets
