#include "overlay/dot_placement.h"

#include <algorithm>

namespace rivurazi {

namespace {

// The spacing of the Dock's own indicators, and how far along towards the rim they sit.
constexpr double kAppleDistance = 3;
// The distance setting's ends: touching the icon, and resting on the rim.
constexpr SettingRange kDistances = setting_rows::kIndicatorDistanceToIcon.numberRange();
constexpr double kBottomRise = 0.14;
constexpr double kSideShare = 0.2;

Size dotSize(IndicatorShape shape, bool bottom, double s, const Rect& item) {
    switch (shape) {
        case IndicatorShape::pill:
            return bottom ? Size{2.2 * s, 0.85 * s} : Size{0.85 * s, 2.2 * s};
        case IndicatorShape::bar: {
            const double thickness = std::max(0.45 * s, 2.0);
            return bottom ? Size{0.55 * item.width, thickness} : Size{thickness, 0.55 * item.height};
        }
        case IndicatorShape::circle:
            break;
    }
    return {s, s};
}

// Positions on the axis across the Dock: the dot on the plate's outer edge, touching the icon,
// and where the Dock's own indicators would be.
struct AcrossAxis {
    double rim;
    double near;
    double p3;
};

AcrossAxis acrossAxis(DockOrientation orientation, double h, const Rect& icon, const Rect& plate) {
    switch (orientation) {
        case DockOrientation::left: {
            const double rim = plate.minX() + h, near = icon.minX() - h;
            return {rim, near, near - kSideShare * std::max(near - rim, 0.0)};
        }
        case DockOrientation::right: {
            const double rim = plate.maxX() - h, near = icon.maxX() + h;
            return {rim, near, rim - kSideShare * std::max(rim - near, 0.0)};
        }
        case DockOrientation::bottom:
            break;
    }
    const double rim = plate.minY() + h, near = icon.minY() - h;
    return {rim, near, rim + kAppleDistance + kBottomRise * std::max(near - rim, 0.0)};
}

// Piecewise linear: the icon at the least distance, the Dock's own spacing at 3, the rim at the
// greatest.
double idealPosition(const AcrossAxis& a, double t) {
    if (t <= kDistances.min) return a.near;
    if (t <= kAppleDistance)
        return a.near + (a.p3 - a.near) * (t - kDistances.min) / (kAppleDistance - kDistances.min);
    if (t <= kDistances.max)
        return a.p3 + (a.rim - a.p3) * (t - kAppleDistance) / (kDistances.max - kAppleDistance);
    return a.rim;
}

}  // namespace

DotPlacement placeDot(const DotRequest& r) {
    const bool bottom = r.orientation == DockOrientation::bottom;
    IndicatorDot dot;
    dot.size = dotSize(r.shape, bottom, r.size, r.itemFrame);
    // Half the extent across the Dock: the rounding, and how far the centre keeps from an edge.
    const double h = bottom ? dot.size.height / 2 : dot.size.width / 2;
    dot.cornerRadius = h;

    const AcrossAxis axis = acrossAxis(r.orientation, h, r.iconFrame, r.plateFrame);
    const double p = idealPosition(axis, r.distance);
    // Between the icon and the rim, whichever way round they are.
    const double c = std::min(std::max(axis.near, axis.rim), std::max(p, std::min(axis.near, axis.rim)));
    auto at = [&](double v) { return bottom ? Point{r.iconFrame.midX(), v} : Point{v, r.iconFrame.midY()}; };
    dot.center = at(c);

    return {dot, at(p), c != p};
}

}  // namespace rivurazi
