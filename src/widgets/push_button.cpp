#include "widgets/push_button.h"

#include <QKeyEvent>
#include <QPainter>

#include "widgets/contrast.h"
#include "widgets/focus_ring.h"

namespace rivurazi::widgets {

namespace {

constexpr int kBezelHeight = 22;
constexpr int kPaddingX = 12;
constexpr int kFieldPadding = 4;
const QColor kDestructiveRed(0xD7, 0x2C, 0x20);

QRectF shapeIn(const QWidget& widget) {
    return QRectF(widget.rect()).adjusted(kFocusMargin, kFocusMargin, -kFocusMargin, -kFocusMargin);
}

}  // namespace

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void PushButton::setDestructive(bool destructive) {
    destructive_ = destructive;
    update();
}

QSize PushButton::sizeHint() const {
    const int margin = static_cast<int>(kFocusMargin);
    const int text = fontMetrics().horizontalAdvance(this->text());
    return {std::max(text + 2 * kPaddingX, 64) + 2 * margin, kBezelHeight + 2 * margin};
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    if (!pressOnReturn(*this, event)) QPushButton::keyPressEvent(event);
}

void PushButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitColors colors(palette(), isEnabled() ? QPalette::Active : QPalette::Disabled);
    const QRectF bezel = shapeIn(*this);
    const bool filled = isDefault() && isEnabled();
    QColor fill = palette().color(QPalette::Button);
    if (filled) fill = colors.filledAccent();
    if (isDown()) fill = fill.lightnessF() > 0.5 ? fill.darker(112) : fill.lighter(130);
    QColor edge = filled ? fill : colors.boundary();
    QColor ink = filled ? readableOn(fill, palette().color(QPalette::HighlightedText))
                        : readableOn(fill, palette().color(QPalette::ButtonText));
    if (destructive_ && !filled) ink = legibleOn(kDestructiveRed, fill, kTextContrast);
    if (!isEnabled()) {
        edge.setAlphaF(0.4f);
        ink = palette().color(QPalette::Disabled, QPalette::ButtonText);
    }
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(bezel.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.setPen(ink);
    p.drawText(bezel, Qt::AlignCenter, text());
    if (hasFocus()) paintFocusRing(p, *this, bezel, kRadius);
}

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    const int margin = static_cast<int>(kFocusMargin);
    setTextMargins(margin + kFieldPadding, margin, margin + kFieldPadding, margin);
}

QSize TextField::sizeHint() const {
    QSize size = QLineEdit::sizeHint();
    size.setHeight(std::max(size.height(), kBezelHeight + 2 * static_cast<int>(kFocusMargin)));
    return size;
}

QSize TextField::minimumSizeHint() const {
    QSize size = QLineEdit::minimumSizeHint();
    size.setHeight(sizeHint().height());
    return size;
}

void TextField::paintEvent(QPaintEvent* event) {
    const QRectF field = shapeIn(*this);
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::Base));
        p.drawRoundedRect(field, 4, 4);
    }
    QLineEdit::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitColors colors(palette(), isEnabled() ? QPalette::Active : QPalette::Disabled);
    QColor edge = colors.boundary();
    if (!isEnabled()) edge.setAlphaF(0.4f);
    p.setPen(QPen(edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(field.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    if (hasFocus()) paintFocusRing(p, *this, field, 4);
}

}  // namespace rivurazi::widgets
