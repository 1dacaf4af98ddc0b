#pragma once

#include <QColor>
#include <QRectF>

class QAbstractButton;
class QKeyEvent;
class QPainter;
class QWidget;

namespace rivurazi::widgets {

// The keyboard focus ring of every kit control: a 2-point ring in the focus colour, one point
// clear of the control's shape, so it reads as a ring around the control and never as its edge.
// Controls keep kFocusMargin free around their shape for it.
inline constexpr qreal kFocusMargin = 3;
// `surface` is what the ring is drawn on, when it is not the palette's base or window colour.
void paintFocusRing(QPainter& painter, const QWidget& widget, const QRectF& shape, qreal radius,
                    const QColor& surface = {});

// Return presses the focused button only where no default button answers it (a dialog's Save);
// Space always does (Qt's own handling). True when `event` was Return and pressed `button`.
bool pressOnReturn(QAbstractButton& button, QKeyEvent* event);

}  // namespace rivurazi::widgets
