/*
 * Draws a layer tree through a QPainter, each layer in the order shadow, background, gradient,
 * sublayers; paintLayer calls paintBody, which reaches the sublayers and so paintLayer again.
 * Rectangles passed down are already in the painter's y-down coordinates, and each sublayer's
 * frame is flipped against its superlayer's rectangle. Shadows and rounded clipping need pixels to
 * work on, so renderOffscreen runs the same drawing code with a second LayerPainter on an image
 * aligned to the device's pixels.
 */
#include "backends/desktop/drawing/layer_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/gradient_stops.h"
#include "widgets/qt_color.h"
#include "widgets/shadow_blur.h"

namespace rivurazi::desktop {

namespace {

// The platform's shadow radius is about twice the deviation of its blur.
constexpr double kSigmaPerShadowRadius = 0.5;
constexpr double kBlurReachInSigmas = 3.0;
// Beyond this many device pixels a side, a layer is no longer drawn through an image of its own.
constexpr int kMaxOffscreenSide = 16384;

// `frame` is y-up inside `superlayer`, which is given y-down.
QRectF toPainterRect(const Rect& frame, const QRectF& superlayer) {
    // In a superlayer running from 0 to 100, a frame with y 10 and height 20 has its upper edge at
    // 30, so it is painted from 70 to 90.
    return {superlayer.left() + frame.x, superlayer.bottom() - frame.maxY(), frame.width, frame.height};
}

// A unit-square point, y up, inside `rect`, y down.
QPointF unitPoint(const Point& p, const QRectF& rect) {
    return {rect.left() + p.x * rect.width(), rect.top() + (1 - p.y) * rect.height()};
}

QPainterPath roundedPath(const QRectF& rect, double radius) {
    QPainterPath path;
    // The outer max keeps the upper bound from falling below zero, which std::clamp does not
    // allow. A radius of 15 on a 40 by 20 rectangle becomes 10.
    const double limit = std::max(0.0, std::min(rect.width(), rect.height()) / 2);
    const double r = std::clamp(radius, 0.0, limit);
    if (r > 0) {
        path.addRoundedRect(rect, r, r);
    } else {
        path.addRect(rect);
    }
    return path;
}

QGradientStops gradientStops(const GradientLayer& layer) {
    QGradientStops stops;
    for (const GradientStop& stop : drawableGradientStops(layer.colors(), layer.locations()))
        stops.append({stop.position, widgets::qtColor(stop.color)});
    return stops;
}

QBrush gradientBrush(const GradientLayer& layer, const QRectF& rect) {
    QLinearGradient gradient(unitPoint(layer.startPoint(), rect), unitPoint(layer.endPoint(), rect));
    gradient.setStops(gradientStops(layer));
    return gradient;
}

bool castsShadow(const Layer& layer) {
    return layer.shadowOpacity() > 0 && widgets::qtColor(layer.shadowColor()).alpha() > 0;
}

}  // namespace

void LayerPainter::paint(const Layer& root, const QRectF& space) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setPen(Qt::NoPen);
    paintLayer(root, space);
    painter_.restore();
}

void LayerPainter::paintLayer(const Layer& layer, const QRectF& superlayer) {
    const QRectF rect = toPainterRect(layer.frame(), superlayer);
    if (castsShadow(layer)) paintShadow(layer, rect);
    paintBody(layer, rect);
}

void LayerPainter::paintBody(const Layer& layer, const QRectF& rect) {
    const QPainterPath shape = roundedPath(rect, layer.cornerRadius());
    if (const auto& background = layer.backgroundColor())
        painter_.fillPath(shape, widgets::qtColor(*background));
    // Qt paints a gradient without stops from black to white, so a layer without colours is
    // skipped.
    if (const GradientLayer* gradient = layer.asGradient(); gradient && !gradient->colors().empty()) {
        const QBrush brush = gradientBrush(*gradient, rect);
        if (layer.masksToBounds()) {
            painter_.fillPath(shape, brush);
        } else {
            painter_.fillRect(rect, brush);
        }
    }
    if (layer.sublayers().empty()) return;
    if (!layer.masksToBounds()) {
        paintSublayers(layer, rect);
    } else if (layer.cornerRadius() > 0) {
        paintMaskedSublayers(layer, rect, shape);
    } else {
        painter_.save();
        // Intersecting keeps an ancestor's clip in force; replacing it would let these sublayers
        // show outside that ancestor.
        painter_.setClipRect(rect, Qt::IntersectClip);
        paintSublayers(layer, rect);
        painter_.restore();
    }
}

void LayerPainter::paintSublayers(const Layer& layer, const QRectF& rect) {
    for (const auto& sublayer : layer.sublayers()) {
        if (sublayer) paintLayer(*sublayer, rect);
    }
}

void LayerPainter::paintMaskedSublayers(const Layer& layer, const QRectF& rect, const QPainterPath& mask) {
    // A clip path is not antialiased, so the rounded corners are cut with coverage instead: erase
    // everything outside the mask. The image itself ends at the bounds.
    auto offscreen = renderOffscreen(rect, [&](LayerPainter& inner) {
        inner.paintSublayers(layer, rect);
        QPainterPath outside;
        // Under the path's default odd-even fill, the mask becomes a hole in this larger
        // rectangle. The margin keeps the rectangle's own antialiased edge off the bounds, where
        // it would leave a half-erased rim.
        outside.addRect(rect.adjusted(-2, -2, 2, 2));
        outside.addPath(mask);
        // DestinationOut scales the existing pixels by one minus the source's alpha: a corner
        // pixel lying a quarter outside the mask keeps three quarters of its content.
        inner.painter_.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        inner.painter_.fillPath(outside, Qt::black);
    });
    if (offscreen) {
        painter_.drawImage(offscreen->area.topLeft(), offscreen->image);
        return;
    }
    painter_.save();
    painter_.setClipPath(mask, Qt::IntersectClip);
    paintSublayers(layer, rect);
    painter_.restore();
}

void LayerPainter::paintShadow(const Layer& layer, const QRectF& rect) {
    if (!std::isfinite(layer.shadowRadius())) return;
    const double sigma = std::max(0.0, layer.shadowRadius()) * kSigmaPerShadowRadius;
    // A radius of 10 gives a sigma of 5 and a reach of 16, room for the blur to fade out before
    // the image ends.
    const double reach = std::ceil(sigma * kBlurReachInSigmas) + 1;
    // Unmasked sublayers may reach beyond the bounds; they cast a shadow too.
    QRectF area = rect;
    if (!layer.masksToBounds()) {
        for (const auto& sublayer : layer.sublayers()) {
            if (sublayer) area |= toPainterRect(sublayer->frame(), rect);
        }
    }
    area.adjust(-reach, -reach, reach, reach);

    // This must be paintBody: paintLayer would come back to paintShadow for the same layer and
    // never end. Shadows of the sublayers are still drawn into the image.
    auto offscreen = renderOffscreen(area, [&](LayerPainter& inner) { inner.paintBody(layer, rect); });
    if (!offscreen) return;
    QColor color = widgets::qtColor(layer.shadowColor());
    color.setAlphaF(color.alphaF() * static_cast<float>(std::min(layer.shadowOpacity(), 1.0)));
    // The blur works on image pixels, so sigma is converted from painter units: 5 becomes 10 at a
    // device scale of 2.
    const QImage shadow = widgets::castShadow(offscreen->image, color, sigma * deviceScale());
    // The offset is y-up, like every other length of the layer.
    const Size& offset = layer.shadowOffset();
    const QPointF shift = std::isfinite(offset.width) && std::isfinite(offset.height)
                              ? QPointF(offset.width, -offset.height)
                              : QPointF();
    painter_.drawImage(offscreen->area.topLeft() + shift, shadow);
}

std::optional<LayerPainter::Offscreen> LayerPainter::renderOffscreen(
    const QRectF& area, const std::function<void(LayerPainter&)>& draw) const {
    const QTransform device = painter_.deviceTransform();
    const QRectF exact = device.mapRect(area);
    // The size test is written as a negated "fits" so that NaN, which fails every comparison, is
    // turned away too.
    if (!exact.isValid() || !(exact.width() <= kMaxOffscreenSide && exact.height() <= kMaxOffscreenSide) ||
        !std::isfinite(exact.x()) || !std::isfinite(exact.y()))
        return std::nullopt;
    const QRect pixels = exact.toAlignedRect();
    if (pixels.isEmpty()) return std::nullopt;
    const double scale = deviceScale();
    Offscreen result{QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied),
                     device.inverted().mapRect(QRectF(pixels))};
    result.image.fill(Qt::transparent);
    result.image.setDevicePixelRatio(scale);

    // With a scale of 2 and the image starting at device x 90, a point at device x 100 becomes
    // (100 - 90) / 2 = 5, which the image's ratio doubles to pixel 10.
    QPainter p(&result.image);
    // The image's own ratio scales by `scale`; before that, map like this painter, less the
    // image's place on the device.
    p.setTransform(device * QTransform::fromTranslate(-pixels.x(), -pixels.y()) *
                   QTransform::fromScale(1 / scale, 1 / scale));
    // The inner painter does not go through paint(), so the hint and pen set there are repeated
    // here.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    LayerPainter inner(p);
    draw(inner);
    return result;
}

double LayerPainter::deviceScale() const {
    const QTransform t = painter_.deviceTransform();
    const double scale = std::hypot(t.m11(), t.m12());
    return scale > 0 ? scale : 1;
}

}  // namespace rivurazi::desktop
