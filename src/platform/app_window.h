#pragma once

#include "platform/geometry.h"

namespace rivurazi {

// A titled application window (settings, About) as the shell places and shows it. Frames are in
// window-server coordinates.
class AppWindow {
  public:
    virtual ~AppWindow() = default;
    virtual void setContentSize(Size size) = 0;
    // The frame size a window of this style needs around that content size.
    virtual Size frameSizeForContentSize(Size content) const = 0;
    virtual Rect frame() const = 0;
    virtual void setFrame(const Rect& frame, bool display) = 0;
    virtual void setMinSize(Size size) = 0;
    virtual void setMaxSize(Size size) = 0;
    // Places the window in the middle of its screen, a little above centre.
    virtual void center() = 0;
    virtual void makeKeyAndOrderFront() = 0;
    virtual bool isVisible() const = 0;
};

}  // namespace rivurazi
