#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility_element.h"
#include "platform/geometry.h"
#include "platform/running_application.h"

namespace rivurazi::desktop {

// One tile of the simulated Dock as it draws itself. Frames are in accessibility space.
struct DockTileSnapshot {
    std::string subrole;
    std::optional<std::string> bundleIdentifier;
    std::string name;
    bool running = false;
    std::optional<Rect> frame;
    std::optional<Rect> image;
    std::optional<AppIcon> icon;
    friend bool operator==(const DockTileSnapshot&, const DockTileSnapshot&) = default;
};

// What the simulated Dock process shows, copied out of its model for the window that draws it.
struct DockSnapshot {
    bool running = false;
    std::optional<ProcessId> pid;
    Rect listFrame;  // accessibility space: origin top-left of the primary screen, y down
    std::vector<DockTileSnapshot> tiles;
    bool showsProcessIndicators = true;  // as the running process read it at its start
    std::optional<Rect> primaryScreen;   // window-server space
    friend bool operator==(const DockSnapshot&, const DockSnapshot&) = default;

    // The list frame in window-server space (origin bottom-left of the primary screen, y up).
    [[nodiscard]] Rect windowFrame() const {
        const double height = primaryScreen ? primaryScreen->height : 0;
        return {listFrame.x, height - listFrame.maxY(), listFrame.width, listFrame.height};
    }
};

}  // namespace rivurazi::desktop
