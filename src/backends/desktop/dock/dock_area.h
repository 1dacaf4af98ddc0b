#pragma once

#include <optional>
#include <vector>

#include "platform/geometry.h"
#include "platform/screens.h"

namespace rivurazi::desktop {

// Where the Dock stand-in may sit on a desktop, and what the program is told of the screens around
// it. The desktop's own panels are to the stand-in what the screen's bezel is to the Mac's Dock:
// it sits at the edge of the work area the window manager publishes, and the visible frame the
// program reads leaves out the Dock, as a Mac's does.
struct DockArea {
    // The primary screen's work area in accessibility space (origin at the top-left of the
    // primary screen, y down); none while the desktop tells none (it equals the screen).
    [[nodiscard]] static std::optional<Rect> of(const std::vector<Screen>& desktopScreens);

    // The screens as the program sees them: the desktop's frames, and visible frames that leave
    // out the Dock's side up to its list (`list` in accessibility space). Where the desktop tells
    // no work area, a hint with the same frame at the same place (a scenario's own visible frame,
    // which already leaves out its Dock) is kept instead.
    [[nodiscard]] static std::vector<Screen> reported(const std::vector<Screen>& desktopScreens,
                                                      const std::vector<Screen>& hints,
                                                      std::optional<Rect> list);
};

}  // namespace rivurazi::desktop
