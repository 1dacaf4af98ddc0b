#pragma once

namespace rivurazi {

// The views' process-wide controllers as the core sees them; the composition root makes one of
// each on first use, through a factory the views' wiring installs.

// The one panel every tooltip of the program shares.
class TooltipPanelControlling {
  public:
    virtual ~TooltipPanelControlling() = default;
    virtual void hide() = 0;
};

// The window that shows every tooltip text at once, for review.
class TooltipDebugWindowControlling {
  public:
    virtual ~TooltipDebugWindowControlling() = default;
    virtual void show() = 0;
};

}  // namespace rivurazi
