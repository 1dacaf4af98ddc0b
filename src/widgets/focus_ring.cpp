/*
 * Draws the focus ring around a control's shape and turns a plain Return or Enter into a click of
 * the focused button. The two functions share no state.
 */
#include "widgets/focus_ring.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include "widgets/contrast.h"

namespace rivurazi::widgets {

void paintFocusRing(QPainter& painter, const QWidget& widget, const QRectF& shape, qreal radius,
                    const QColor& surface) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The ring sits on whatever is behind the control: the row's surface.
    const KitColors colors =
        surface.isValid() ? KitColors(widget.palette(), surface) : KitColors(widget.palette());
    painter.setPen(QPen(colors.focus(), 2));
    // The pen is centred on its path: a 2-wide stroke on a rectangle 2 out covers 1 to 3 outside
    // the shape, which just fills kFocusMargin.
    const QRectF ring = shape.adjusted(-2, -2, 2, 2);
    painter.drawRoundedRect(ring, radius + 2, radius + 2);
    painter.restore();
}

namespace {

bool windowHasDefaultButton(const QWidget& widget) {
    const QWidget* window = widget.window();
    for (const QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->isDefault() && b->isVisible() && b->isEnabled()) return true;
    }
    return false;
}

}  // namespace

bool pressOnReturn(QAbstractButton& button, QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    // The keypad's Enter carries KeypadModifier, so that bit is masked out; Shift, Ctrl and the
    // like still refuse the press.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (windowHasDefaultButton(button)) return false;
    button.click();
    event->accept();
    return true;
}

}  // namespace rivurazi::widgets
