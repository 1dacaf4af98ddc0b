#pragma once

#include "overlay/dot_placement.h"

namespace rivurazi::testing {

// One running tile on each side of a Dock, in window-local space, with the dot's distance.
inline DotRequest bottomDot(double distance, double iconMinY = 30,
                            IndicatorShape shape = IndicatorShape::circle, double size = 4) {
    // Local plate minimum y 10; a 60-point tile around a 40-point icon.
    return {DockOrientation::bottom, shape, "com.a", Rect(10, 10, 60, 70), Rect(20, iconMinY, 40, 40),
            Rect(10, 10, 1000, 70),  size,  distance};
}
inline DotRequest leftDot(double distance, IndicatorShape shape = IndicatorShape::circle, double size = 4) {
    // Plate minimum x 10, icon minimum x 82: for a 4-point dot rim 12 and near 80.
    return {DockOrientation::left, shape, "com.a", Rect(10, 90, 70, 60), Rect(82, 100, 40, 40),
            Rect(10, 10, 70, 800), size,  distance};
}
inline DotRequest rightDot(double distance, IndicatorShape shape = IndicatorShape::circle, double size = 4) {
    // Plate maximum x 902, icon maximum x 830: for a 4-point dot rim 900 and near 832.
    return {DockOrientation::right, shape, "com.a", Rect(832, 90, 70, 70), Rect(790, 100, 40, 40),
            Rect(830, 10, 72, 800), size,  distance};
}

}  // namespace rivurazi::testing
