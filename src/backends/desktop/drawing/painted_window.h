#pragma once

#include <QRectF>

class QPainter;

namespace rivurazi::desktop {

// A window that draws itself with QPainter rather than through a layer tree (the menu-bar
// strip). The compositor lets it paint its rectangle after the window's background and layers,
// at the window's level.
class PaintedWindow {
  public:
    virtual ~PaintedWindow() = default;
    // `rect` is the window's rectangle in the painter's coordinates.
    virtual void paint(QPainter& painter, const QRectF& rect) const = 0;
};

}  // namespace rivurazi::desktop
