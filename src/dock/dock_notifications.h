#pragma once

namespace rivurazi {

// Posted with no sender when the Dock's accessibility element may be stale: every holder drops
// its cached Dock element and fingerprints.
inline constexpr const char* kDockAccessibilityNeedsRefresh =
    "DockUpdateCoordinator.dockAccessibilityNeedsRefresh";

}  // namespace rivurazi
