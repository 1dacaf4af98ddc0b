#pragma once

#include <optional>
#include <string>

#include "platform/geometry.h"

namespace rivurazi {

// One application tile of the Dock, in accessibility coordinates.
struct DockItemGeometry {
    Rect frame;
    Rect iconFrame;  // a square: where the tile's icon is drawn
    bool isRunning = false;
    std::optional<std::string> bundleIdentifier;

    friend bool operator==(const DockItemGeometry&, const DockItemGeometry&) = default;
};

}  // namespace rivurazi
