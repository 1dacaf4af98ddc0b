#pragma once

#include <vector>

#include "dock/dock_orientation.h"
#include "platform/color.h"
#include "platform/geometry.h"
#include "settings/dock_style.h"

namespace rivurazi {

// How the plate looks for a fill, a frame size and the Dock's side: what the plate window and
// the previews both draw. Points are in the gradient's unit space (y up, as the layer's).
struct PlateAppearance {
    double cornerRadius = 0;
    Point startPoint;
    Point endPoint;
    std::vector<Color> colors;
    std::vector<double> locations;

    friend bool operator==(const PlateAppearance&, const PlateAppearance&) = default;
};

// The frame's shape says whether the Dock lies along the bottom (a square counts as such); `side`
// only tells a left Dock from a right one, and anything but `left` counts as right.
PlateAppearance plateAppearance(const Fill& fill, Size frame, DockOrientation side);

}  // namespace rivurazi
