#pragma once

#include <QRect>
#include <QRectF>

#include "platform/geometry.h"

class QWidget;

// Between Qt's global space (y down) and window-server space (origin at the bottom-left of the
// primary screen, y up), where the tooltip kit places its panel.
namespace rivurazi::ui::tooltip_screen_space {

[[nodiscard]] Rect fromQt(const QRectF& global);
[[nodiscard]] QRectF toQt(const Rect& frame);
// `frame` as the whole pixels a window is given: the origin rounded, the size rounded up.
[[nodiscard]] QRect toQtPixels(const Rect& frame);

// The widget's bounds on screen; the zero rectangle while it is not shown in a window.
[[nodiscard]] Rect widgetRect(const QWidget& widget);
// The widget's window's frame on screen, decoration included.
[[nodiscard]] Rect windowFrame(const QWidget& window);

}  // namespace rivurazi::ui::tooltip_screen_space
