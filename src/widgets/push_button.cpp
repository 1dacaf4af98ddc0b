/*
 * Paints a push button and a text field by hand on a shared geometry: both inset their shape by
 * kFocusMargin, and the focus ring is drawn in that strip. The button's size hint and its painting
 * measure icon and chevron with the same helpers, so the room reserved is the room used. Return is
 * offered to pressOnReturn() first, and what it declines goes on to Qt.
 */
#include "widgets/push_button.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include "widgets/contrast.h"
#include "widgets/focus_ring.h"

namespace rivurazi::widgets {

namespace {

constexpr int kBezelHeight = 22;
constexpr int kPaddingX = 12;
constexpr int kFieldPadding = 4;
constexpr int kIconSpacing = 4;
// The chevron after the text of a button that opens a menu.
constexpr int kChevronWidth = 7;
constexpr int kChevronHeight = 4;

// Includes the gap before the chevron, and is 0 without a menu so that it can simply be added up.
int chevronRoom(const QPushButton& button) {
    return button.menu() ? kIconSpacing + kChevronWidth : 0;
}

int iconRoom(const QPushButton& button) {
    return button.icon().isNull() ? 0 : button.iconSize().width() + kIconSpacing;
}

// The widget's rectangle less 3 on each side: a widget 28 high holds a bezel of 22.
QRectF shapeIn(const QWidget& widget) {
    return QRectF(widget.rect()).adjusted(kFocusMargin, kFocusMargin, -kFocusMargin, -kFocusMargin);
}

}  // namespace

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // In a dialog Qt makes push buttons auto-default, and a focused one would then take over as
    // default and gain the accent fill.
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void PushButton::setDestructive(bool destructive) {
    destructive_ = destructive;
    // The flag is unknown to QPushButton, so the repaint has to be asked for here.
    update();
}

QSize PushButton::sizeHint() const {
    const int margin = static_cast<int>(kFocusMargin);
    const int text = iconRoom(*this) + fontMetrics().horizontalAdvance(this->text()) + chevronRoom(*this);
    // A text of 30 needs 30 + 24 = 54, is raised to 64, and with the margins the button is 70 wide
    // and 28 high.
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
    // A disabled default button loses the accent and is drawn like the others.
    const bool filled = isDefault() && isEnabled();
    QColor fill = palette().color(QPalette::Button);
    if (filled) fill = colors.filledAccent();
    // Changed before edge and ink are picked, so both are worked out against the pressed fill.
    // Light fills darken and dark ones lighten, which keeps the press visible in either scheme.
    if (isDown()) fill = fill.lightnessF() > 0.5 ? fill.darker(112) : fill.lighter(130);
    QColor edge = filled ? fill : colors.boundary();
    QColor ink = filled ? readableOn(fill, palette().color(QPalette::HighlightedText))
                        : readableOn(fill, palette().color(QPalette::ButtonText));
    // Red is kept off the accent fill: a destructive button that is also the enabled default keeps
    // the ink chosen for that fill.
    if (destructive_ && !filled) ink = legibleOn(QColor::fromRgba(kDestructiveRed), fill, kTextContrast);
    if (!isEnabled()) {
        edge.setAlphaF(0.4f);
        // Comes last so that it overrides the destructive red too.
        ink = palette().color(QPalette::Disabled, QPalette::ButtonText);
    }
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    // Half a unit in, the 1-wide stroke lies wholly inside the bezel and on whole pixels at a
    // ratio of 1.
    p.drawRoundedRect(bezel.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.setPen(ink);
    const int extras = iconRoom(*this) + chevronRoom(*this);
    if (extras == 0) {
        p.drawText(bezel, Qt::AlignCenter, text());
    } else {
        // Icon, text and chevron centred together.
        const int width = extras + fontMetrics().horizontalAdvance(text());
        // With a text of 40 and a chevron taking 11, the run is 51 wide and starts 25.5 left of
        // the centre.
        qreal x = bezel.center().x() - width / 2.0;
        if (!icon().isNull()) {
            const QSize side = iconSize();
            const QRectF at(x, bezel.center().y() - side.height() / 2.0, side.width(), side.height());
            icon().paint(&p, at.toRect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
            x += iconRoom(*this);
        }
        const int textWidth = fontMetrics().horizontalAdvance(text());
        p.drawText(QRectF(x, bezel.top(), textWidth, bezel.height()), Qt::AlignCenter, text());
        if (menu()) {
            const qreal left = x + textWidth + kIconSpacing;
            const qreal top = bezel.center().y() - kChevronHeight / 2.0;
            QPainterPath chevron;
            chevron.moveTo(left, top);
            chevron.lineTo(left + kChevronWidth / 2.0, top + kChevronHeight);
            chevron.lineTo(left + kChevronWidth, top);
            p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(chevron);
        }
    }
    // Takes the bezel itself, not the inset outline, since the ring's distance is measured from
    // the shape.
    if (hasFocus()) paintFocusRing(p, *this, bezel, kRadius);
}

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    const int margin = static_cast<int>(kFocusMargin);
    // Keeps the text inside the drawn field: 3 + 4 = 7 at the sides, 3 above and below.
    setTextMargins(margin + kFieldPadding, margin, margin + kFieldPadding, margin);
}

QSize TextField::sizeHint() const {
    QSize size = QLineEdit::sizeHint();
    // At least 28, the height of a PushButton, so the two line up in a row; a large font may still
    // make the field taller.
    size.setHeight(std::max(size.height(), kBezelHeight + 2 * static_cast<int>(kFocusMargin)));
    return size;
}

QSize TextField::minimumSizeHint() const {
    QSize size = QLineEdit::minimumSizeHint();
    // The minimum height equals the preferred one, so a layout can narrow the field but not
    // flatten it.
    size.setHeight(sizeHint().height());
    return size;
}

void TextField::paintEvent(QPaintEvent* event) {
    const QRectF field = shapeIn(*this);
    {
        // The background goes under the text QLineEdit draws, the edge over it. The inner scope
        // ends this painter first, because a widget takes only one active painter at a time and
        // the base class opens its own.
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
