#pragma once

#include <string_view>

namespace rivurazi {

// The side of the screen the Dock sits on.
enum class DockOrientation { bottom, left, right };

constexpr std::string_view caseName(DockOrientation o) {
    switch (o) {
        case DockOrientation::bottom:
            return "bottom";
        case DockOrientation::left:
            return "left";
        case DockOrientation::right:
            return "right";
    }
    return "bottom";
}

}  // namespace rivurazi
