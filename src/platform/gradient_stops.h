#pragma once

#include <vector>

#include "platform/color.h"

namespace rivurazi {

struct GradientStop {
    double position = 0;
    Color color;
    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

// A gradient's colours at its locations as a painter with one colour per position can draw
// them. Locations that do not fit the colours give even spacing; all are kept inside 0…1 and in
// order. Equal locations make a hard edge: the run's first colour ends the segment before it,
// its last one starts the segment after it, two stops a hair apart.
[[nodiscard]] std::vector<GradientStop> drawableGradientStops(const std::vector<Color>& colors,
                                                              const std::vector<double>& locations);

}  // namespace rivurazi
