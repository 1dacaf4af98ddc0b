#pragma once

#include <QImage>
#include <QRectF>
#include <functional>
#include <optional>

#include "platform/layer.h"

class QPainter;
class QPainterPath;

namespace rivurazi::desktop {

// Paints a committed layer tree with QPainter. Layer frames are y-up in their superlayer's space;
// the painter's coordinates are y-down. As on the platform, the corner radius always rounds the
// background, and rounds the content and clips the sublayers only when the layer masks to its
// bounds. The painter's transform may translate and scale, not rotate.
class LayerPainter {
  public:
    explicit LayerPainter(QPainter& painter) : painter_(painter) {}

    // `space` is where the root's superlayer space lies in the painter's coordinates; for a
    // window's content layer, the window's own rectangle.
    void paint(const Layer& root, const QRectF& space);

  private:
    // A transparent image over `area`, grown to whole device pixels, and where to draw it back.
    struct Offscreen {
        QImage image;
        QRectF area;
    };

    void paintLayer(const Layer& layer, const QRectF& superlayer);
    void paintShadow(const Layer& layer, const QRectF& rect);
    // Background, gradient and sublayers, without the layer's own shadow.
    void paintBody(const Layer& layer, const QRectF& rect);
    void paintSublayers(const Layer& layer, const QRectF& rect);
    void paintMaskedSublayers(const Layer& layer, const QRectF& rect, const QPainterPath& mask);

    // `draw` paints in this painter's coordinates. None for an area without pixels or one too
    // large to hold.
    [[nodiscard]] std::optional<Offscreen> renderOffscreen(
        const QRectF& area, const std::function<void(LayerPainter&)>& draw) const;
    [[nodiscard]] double deviceScale() const;

    QPainter& painter_;
};

}  // namespace rivurazi::desktop
