#pragma once

#include <QPointF>
#include <QRectF>

class QPainter;

namespace rivurazi::desktop {

// What a window shows on top of its layer tree when its owner paints it itself, and how it
// answers clicks: the simulated Dock is another process, drawn by its own code, not ours.
class WindowDrawing {
  public:
    virtual ~WindowDrawing() = default;
    // `bounds` is the window's rectangle in the painter's coordinates (y down).
    virtual void paint(QPainter& painter, const QRectF& bounds) const = 0;
    // `local` is in points from the window's top-left corner, y down.
    virtual void mousePressed(const QPointF& local) { (void)local; }
};

}  // namespace rivurazi::desktop
