#pragma once

#include <QImage>
#include <QRectF>
#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "platform/window.h"

class QPainter;

namespace rivurazi::desktop {

// Draws every visible window of a screen into one image, lowest level first, over a wallpaper:
// how tests, the README and bug reports show what the program draws.
class WindowCompositor {
  public:
    // `screenFrame` is in window-server space; the image covers exactly that rectangle.
    explicit WindowCompositor(const Rect& screenFrame, double devicePixelRatio = 1);

    // A null image brings back the built-in wallpaper. The wallpaper is scaled to fill the screen.
    void setWallpaper(QImage wallpaper) { wallpaper_ = std::move(wallpaper); }

    // Windows on the same level are stacked in the order given, later ones in front.
    [[nodiscard]] QImage composite(const std::vector<const Window*>& windows) const;
    [[nodiscard]] QImage composite(const std::vector<std::shared_ptr<Window>>& windows) const;

    // Where a window-server rectangle lands in the image, in points.
    [[nodiscard]] QRectF toImage(const Rect& frame) const;

  private:
    void drawWallpaper(QPainter& painter) const;
    void drawWindow(QPainter& painter, const Window& window) const;

    Rect screen_;
    double devicePixelRatio_;
    QImage wallpaper_;
};

}  // namespace rivurazi::desktop
