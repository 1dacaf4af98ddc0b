#pragma once

#include <string>
#include <vector>

#include "dock/dock_orientation.h"
#include "platform/accessibility_element.h"

namespace rivurazi {

// What the overlays depend on, compact enough to compare once a second.
struct DockLayoutFingerprint {
    ProcessId dockPID = 0;
    std::string plateKey;
    DockOrientation orientation = DockOrientation::bottom;
    std::vector<std::string> runningBundleIDs;  // sorted ascending, duplicates kept
    std::string settingsKey;

    friend bool operator==(const DockLayoutFingerprint&, const DockLayoutFingerprint&) = default;
};

}  // namespace rivurazi
