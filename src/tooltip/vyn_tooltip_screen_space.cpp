/*
 * Converts rectangles between the two spaces by flipping y about the bottom edge of the primary
 * screen, which is looked up again on each call. With no primary screen, that edge and the origin
 * are both 0.
 */
#include "tooltip/vyn_tooltip_screen_space.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace rivurazi::ui::tooltip_screen_space {

namespace {

QRect primaryScreen() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry() : QRect();
}

}  // namespace

Rect fromQt(const QRectF& global) {
    const QRect primary = primaryScreen();
    // Computed as y + height because QRect::bottom() is one less. On a 1440x900 primary screen at
    // the origin, a Qt rectangle at y 50, 30 tall, gets y = 900 - 80 = 820.
    const double bottom = primary.y() + primary.height();
    return {global.x() - primary.x(), bottom - (global.y() + global.height()), global.width(),
            global.height()};
}

QRectF toQt(const Rect& frame) {
    const QRect primary = primaryScreen();
    const double bottom = primary.y() + primary.height();
    return {primary.x() + frame.x, bottom - frame.maxY(), frame.width, frame.height};
}

QRect toQtPixels(const Rect& frame) {
    const QRectF r = toQt(frame);
    return {static_cast<int>(std::lround(r.x())), static_cast<int>(std::lround(r.y())),
            static_cast<int>(std::ceil(r.width())), static_cast<int>(std::ceil(r.height()))};
}

Rect widgetRect(const QWidget& widget) {
    if (!widget.isVisible()) return {};
    return fromQt(QRectF(widget.mapToGlobal(QPoint(0, 0)), QSizeF(widget.size())));
}

Rect windowFrame(const QWidget& window) {
    // Qt gives frameGeometry() in global coordinates just for top-level widgets, so `window` has
    // to be one.
    return fromQt(QRectF(window.frameGeometry()));
}

}  // namespace rivurazi::ui::tooltip_screen_space
