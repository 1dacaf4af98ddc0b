#pragma once

#include <optional>
#include <string>

#include "dock/dock_orientation.h"
#include "overlay/indicator_dot.h"
#include "platform/geometry.h"
#include "settings/dock_style.h"
#include "settings/setting_rows.h"

namespace rivurazi {

// What places one dot. Rectangles share one space with y up (the indicator window's local
// space, or a preview's).
struct DotRequest {
    DockOrientation orientation = DockOrientation::bottom;
    IndicatorShape shape = setting_rows::kIndicatorShapeDefault;
    std::optional<std::string> bundleIdentifier;
    Rect itemFrame;
    Rect iconFrame;
    Rect plateFrame;
    // The size and distance settings, within their ranges.
    double size = setting_rows::kIndicatorSize.numberDefault();
    double distance = setting_rows::kIndicatorDistanceToIcon.numberDefault();
};

// Where one dot goes, and what a debug line about it tells.
struct DotPlacement {
    IndicatorDot dot;  // white, no glow: colour and glow are the caller's
    Point ideal;       // where the distance alone would put it
    bool clamped = false;
};

// The dot between the icon and the plate's rim, at the requested distance.
DotPlacement placeDot(const DotRequest& request);

}  // namespace rivurazi
