#pragma once

namespace rivurazi {

// The tooltip kit's process-wide controllers as the delegate and the composition root know them.
// The views' wiring supplies the real ones; until then the composition root makes stand-ins that
// do nothing.
class TooltipPanelControlling {
  public:
    virtual ~TooltipPanelControlling() = default;
    virtual void hide() = 0;
};

class TooltipDebugWindowControlling {
  public:
    virtual ~TooltipDebugWindowControlling() = default;
    virtual void show() = 0;
};

}  // namespace rivurazi
