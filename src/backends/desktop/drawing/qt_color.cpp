#include "backends/desktop/drawing/qt_color.h"

#include <algorithm>
#include <cmath>

namespace rivurazi::desktop {

QColor toQColor(const Color& color) {
    auto srgb = color.toSRGB();
    if (!srgb) return Qt::transparent;  // a pattern has no components to paint with
    auto unit = [](double v) { return static_cast<float>(std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0); };
    return QColor::fromRgbF(unit(srgb->red), unit(srgb->green), unit(srgb->blue), unit(srgb->alpha));
}

}  // namespace rivurazi::desktop
