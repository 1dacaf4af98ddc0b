/*
 * Composes a picture of one screen in an image: the wallpaper first, then the visible windows from
 * the lowest level to the highest. Window frames are shifted and flipped from the screen's y-up
 * space into the image's y-down points, and the device pixel ratio turns points into pixels. Each
 * window is drawn as background, layer tree and then its own painting, clipped to its frame.
 */
#include "backends/desktop/drawing/window_compositor.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "backends/desktop/drawing/layer_painter.h"
#include "backends/desktop/drawing/painted_window.h"
#include "widgets/qt_color.h"

namespace rivurazi::desktop {

namespace {

// Dusk over a calm sea: dark enough that a black plate still shows its edge, light enough for
// white dots and lines.
void drawBuiltInWallpaper(QPainter& painter, const QRectF& area) {
    QLinearGradient sky(area.topLeft(), area.bottomRight());
    sky.setColorAt(0.0, QColor(0x2B, 0x4C, 0x7E));
    sky.setColorAt(0.55, QColor(0x56, 0x72, 0x9E));
    sky.setColorAt(1.0, QColor(0xC7, 0x8F, 0x9A));
    painter.fillRect(area, sky);

    // On a 1920 by 1080 area the glow is centred at (1344, 324) with a radius of 1152. Its last
    // stop is fully transparent, so the fill adds nothing beyond that.
    const double reach = std::max(area.width(), area.height()) * 0.6;
    QRadialGradient glow(QPointF(area.left() + area.width() * 0.7, area.top() + area.height() * 0.3), reach);
    glow.setColorAt(0.0, QColor(255, 236, 210, 90));
    glow.setColorAt(1.0, QColor(255, 236, 210, 0));
    painter.fillRect(area, glow);
}

}  // namespace

WindowCompositor::WindowCompositor(const Rect& screenFrame, double devicePixelRatio)
    : screen_(screenFrame),
      devicePixelRatio_(std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1) {}

QImage WindowCompositor::composite(const std::vector<std::shared_ptr<Window>>& windows) const {
    std::vector<const Window*> plain;
    plain.reserve(windows.size());
    // These pointers are borrowed; the caller's shared pointers keep the windows alive during the
    // call. Null entries pass through and are filtered out by the other overload.
    for (const auto& window : windows) plain.push_back(window.get());
    return composite(plain);
}

QImage WindowCompositor::composite(const std::vector<const Window*>& windows) const {
    const QSize pixels(static_cast<int>(std::lround(std::max(0.0, screen_.width) * devicePixelRatio_)),
                       static_cast<int>(std::lround(std::max(0.0, screen_.height) * devicePixelRatio_)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A screen without area gives a null image, as does a failed allocation, and neither can be
    // painted on.
    if (image.isNull()) return image;
    image.setDevicePixelRatio(devicePixelRatio_);

    std::vector<const Window*> stack;
    std::copy_if(windows.begin(), windows.end(), std::back_inserter(stack),
                 [](const Window* w) { return w && w->isVisible(); });
    // Stability matters: windows of equal level keep the order they were passed in, so the caller
    // lists them back to front.
    std::stable_sort(stack.begin(), stack.end(), [](const Window* a, const Window* b) {
        return a->configuration().level < b->configuration().level;
    });

    QPainter painter(&image);
    drawWallpaper(painter);
    for (const Window* window : stack) drawWindow(painter, *window);
    return image;
}

QRectF WindowCompositor::toImage(const Rect& frame) const {
    return {frame.x - screen_.x, screen_.maxY() - frame.maxY(), frame.width, frame.height};
}

void WindowCompositor::drawWallpaper(QPainter& painter) const {
    const QRectF area(0, 0, screen_.width, screen_.height);
    if (wallpaper_.isNull()) {
        drawBuiltInWallpaper(painter, area);
        return;
    }
    // Fill the screen, cropping the wallpaper's excess evenly on both sides.
    const QSizeF source = wallpaper_.deviceIndependentSize();
    // The larger ratio makes the wallpaper cover both sides. A 2000 by 1000 wallpaper on a 1000 by
    // 1000 screen gets a scale of 1 and loses 500 from the left and from the right.
    const double scale = std::max(area.width() / source.width(), area.height() / source.height());
    const QSizeF shown(area.width() / scale, area.height() / scale);
    const QRectF crop(QPointF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2),
                      shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The crop was worked out in device-independent units, while the source rectangle counts the
    // wallpaper's own pixels, hence the multiplication by its ratio.
    painter.drawImage(
        area, wallpaper_,
        QRectF(crop.topLeft() * wallpaper_.devicePixelRatio(), crop.size() * wallpaper_.devicePixelRatio()));
}

void WindowCompositor::drawWindow(QPainter& painter, const Window& window) const {
    const QRectF rect = toImage(window.frame());
    if (rect.isEmpty()) return;
    painter.save();
    // Unmasked layers may reach past the frame; the clip cuts them off there, as a native window's
    // edge would.
    painter.setClipRect(rect, Qt::IntersectClip);
    const WindowConfiguration& configuration = window.configuration();
    QColor background = widgets::qtColor(configuration.backgroundColor);
    // An opaque window has nothing of what is behind it show through.
    if (configuration.opaque) background.setAlpha(255);
    if (background.alpha() > 0) painter.fillRect(rect, background);
    if (auto content = window.contentLayer()) LayerPainter(painter).paint(*content, rect);
    // Only some windows paint themselves, and Window has no call for it, so the second interface
    // is looked up at run time.
    if (const auto* painted = dynamic_cast<const PaintedWindow*>(&window)) painted->paint(painter, rect);
    painter.restore();
}

}  // namespace rivurazi::desktop
