#pragma once

#include <vector>

#include "dock/dock_item_geometry.h"
#include "dock/dock_orientation.h"
#include "platform/geometry.h"

namespace rivurazi {

// One read of the Dock: the tile row the plate covers, the Dock's side, and its application
// tiles in list order. Accessibility coordinates.
struct DockLayout {
    Rect plate;
    DockOrientation orientation = DockOrientation::bottom;
    std::vector<DockItemGeometry> items;

    friend bool operator==(const DockLayout&, const DockLayout&) = default;
};

}  // namespace rivurazi
