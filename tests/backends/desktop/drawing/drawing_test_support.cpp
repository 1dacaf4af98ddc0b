/*
 * Paints layers and windows into off-screen images and reads single pixels back, so that tests can
 * compare colours without a display. Both renderers start from the same cleared image and hand the
 * layer tree to LayerPainter. Sampling goes through one y-down lookup that turns points into
 * device pixels, and the PNG writers keep pictures for inspection by eye.
 */
#include "drawing_test_support.h"

#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "backends/desktop/drawing/layer_painter.h"
#include "widgets/qt_color.h"

namespace rivurazi::desktop::testing {

namespace {

QImage transparentImage(QSize size, double devicePixelRatio) {
    // The buffer is sized in device pixels, but with the ratio set the painter works in points: 80
    // × 80 at ratio 2 gives 160 × 160 pixels. A new QImage holds uninitialised memory, hence the
    // fill.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

QImage renderLayer(const Layer& root, QSize size, double devicePixelRatio) {
    QImage image = transparentImage(size, devicePixelRatio);
    QPainter painter(&image);
    LayerPainter(painter).paint(root, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QImage renderWindow(const Window& window) {
    const QSize size(static_cast<int>(std::lround(window.frame().width)),
                     static_cast<int>(std::lround(window.frame().height)));
    QImage image = transparentImage(size, 1);
    QPainter painter(&image);
    const QRectF space(QPointF(0, 0), QSizeF(size));
    QColor background = widgets::qtColor(window.configuration().backgroundColor);
    // An opaque window ignores its background colour's alpha.
    if (window.configuration().opaque) background.setAlpha(255);
    painter.fillRect(space, background);
    if (auto content = window.contentLayer()) LayerPainter(painter).paint(*content, space);
    return image;
}

QImage flatImage(QSize size, QColor color) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

QColor pixelUp(const QImage& image, double x, double yUp) {
    // In a 40-point-high image, yUp 29.5 becomes y 10.5, so row 10 at ratio 1.
    return pixelDown(image, x, image.deviceIndependentSize().height() - yUp);
}

QColor pixelDown(const QImage& image, double x, double y) {
    const double ratio = image.devicePixelRatio();
    // Clamping makes a point on or beyond an edge read the border pixel.
    const int px = std::clamp(static_cast<int>(std::floor(x * ratio)), 0, image.width() - 1);
    const int py = std::clamp(static_cast<int>(std::floor(y * ratio)), 0, image.height() - 1);
    return image.pixelColor(px, py).toRgb();
}

std::string savePng(const QImage& image, const std::string& name) {
    const std::string path = std::string(RIVURAZI_DRAWING_OUTPUT_DIR) + "/" + name + ".png";
    image.save(QString::fromStdString(path), "PNG");
    return path;
}

std::string saveZoomedPng(const QImage& image, const QRect& area, int factor, const std::string& name) {
    QImage part = image.copy(area);
    // Otherwise a part of a 2× image would be drawn at half size.
    part.setDevicePixelRatio(1);
    QImage shown(part.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(QColor(110, 140, 180));
    // The temporary painter ends with this statement, before the image is scaled.
    QPainter(&shown).drawImage(0, 0, part);
    return savePng(shown.scaled(part.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation), name);
}

bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

}  // namespace rivurazi::desktop::testing
