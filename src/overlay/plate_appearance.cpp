#include "overlay/plate_appearance.h"

#include <algorithm>

#include "settings/color_text.h"

namespace rivurazi {

namespace {

// The Dock's own rounding: 13 points on a 57-point-high plate.
constexpr double kCornerRadiusRatio = 13.0 / 57.0;

// A style written from outside may carry a line size beyond 0…1; its stops would be out of order.
double drawableMidpoint(double m) {
    return std::clamp(m, 0.0, 1.0);
}

struct Axis {
    Point start;
    Point end;
};

Axis gradientAxis(const Fill& fill, Size frame, DockOrientation side) {
    if (frame.width >= frame.height) {
        // Along: left to right. Across: from the edge facing the screen down to the screen edge.
        return fill.alongDock ? Axis{{0, 0.5}, {1, 0.5}} : Axis{{0.5, 1}, {0.5, 0}};
    }
    if (fill.alongDock) return {{0.5, 1}, {0.5, 0}};
    // Across a side Dock the start colour faces the screen's interior.
    return side == DockOrientation::left ? Axis{{1, 0.5}, {0, 0.5}} : Axis{{0, 0.5}, {1, 0.5}};
}

void setStops(PlateAppearance& a, const Fill& fill) {
    const double m = drawableMidpoint(fill.midpoint);
    if (fill.sharp) {
        a.colors = {fill.start, fill.start, fill.end, fill.end};
        a.locations = {0, m, m, 1};
    } else {
        a.colors = {fill.start, color_text::halfway(fill.start, fill.end), fill.end};
        a.locations = {0, m, 1};
    }
}

}  // namespace

PlateAppearance plateAppearance(const Fill& fill, Size frame, DockOrientation side) {
    PlateAppearance a;
    a.cornerRadius = std::min(frame.width, frame.height) * kCornerRadiusRatio;
    const Axis axis = gradientAxis(fill, frame, side);
    a.startPoint = axis.start;
    a.endPoint = axis.end;
    setStops(a, fill);
    return a;
}

}  // namespace rivurazi
