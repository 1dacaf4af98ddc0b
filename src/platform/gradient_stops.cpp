/*
 * Turns colours and locations into stops with increasing positions. The locations are first made
 * valid and ordered, then each run of equal ones becomes a single stop or a close pair.
 */
#include "platform/gradient_stops.h"

#include <algorithm>
#include <cmath>

namespace rivurazi {

namespace {

// Stops closer than this are one hard edge to a painter's colour table.
constexpr double kEdgeWidth = 1e-6;

std::vector<double> stopPositions(const std::vector<Color>& colors, std::vector<double> positions) {
    if (positions.size() != colors.size()) {
        positions.clear();
        // At least 1, so a single colour divides by 1 and lands at 0; three colours land at 0, 0.5
        // and 1.
        const double last = static_cast<double>(std::max<std::size_t>(colors.size(), 2) - 1);
        for (std::size_t i = 0; i < colors.size(); ++i) positions.push_back(static_cast<double>(i) / last);
    }
    double floor = 0;
    for (double& p : positions) {
        // Each position is at least the one before, and a non-finite one repeats it: 0.6, 0.4, 1.3
        // become 0.6, 0.6, 1.
        p = std::isfinite(p) ? std::clamp(p, floor, 1.0) : floor;
        floor = p;
    }
    return positions;
}

}  // namespace

std::vector<GradientStop> drawableGradientStops(const std::vector<Color>& colors,
                                                const std::vector<double>& locations) {
    const auto positions = stopPositions(colors, locations);
    std::vector<GradientStop> stops;
    for (std::size_t i = 0; i < colors.size();) {
        std::size_t last = i;
        while (last + 1 < colors.size() && positions[last + 1] == positions[i]) ++last;
        const double p = positions[i];
        if (last == i) {
            stops.push_back({p, colors[i]});
        } else if (p + kEdgeWidth <= 1) {
            // Colours between the run's first and last are dropped.
            stops.push_back({p, colors[i]});
            stops.push_back({p + kEdgeWidth, colors[last]});
        } else {
            // At the end there is no room above, so the first colour moves down instead.
            stops.push_back({p - kEdgeWidth, colors[i]});
            stops.push_back({p, colors[last]});
        }
        i = last + 1;
    }
    return stops;
}

}  // namespace rivurazi
