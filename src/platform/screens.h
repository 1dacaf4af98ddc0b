#pragma once

#include <vector>

#include "platform/geometry.h"

namespace rivurazi {

// One display, in window-server coordinates (origin at the bottom-left of the primary screen,
// y up). The visible frame leaves out the menu bar and the Dock.
struct Screen {
    Rect frame;
    Rect visibleFrame;
    friend bool operator==(const Screen&, const Screen&) = default;
};

class ScreenList {
  public:
    virtual ~ScreenList() = default;
    // Primary screen first; empty while no display is attached.
    virtual std::vector<Screen> screens() const = 0;
    // The mouse position in window-server coordinates.
    virtual Point mouseLocation() const = 0;
};

}  // namespace rivurazi
