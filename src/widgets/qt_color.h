#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

#include "platform/color.h"

namespace rivurazi::widgets {

// Our colours are sRGB values; Qt's are QColors. A colour without sRGB components shows clear.
[[nodiscard]] inline QColor qtColor(const Color& color) {
    auto srgb = color.toSRGB();
    if (!srgb) return Qt::transparent;
    auto unit = [](double v) { return static_cast<float>(std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0); };
    return QColor::fromRgbF(unit(srgb->red), unit(srgb->green), unit(srgb->blue), unit(srgb->alpha));
}
[[nodiscard]] inline Color platformColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return Color::srgb(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

}  // namespace rivurazi::widgets
