#pragma once

#include <memory>
#include <optional>

#include "platform/geometry.h"
#include "platform/layer.h"
#include "platform/window_configuration.h"

namespace rivurazi {

// An on-screen window. It draws its content layer tree; frames are in window-server space.
class Window {
  public:
    virtual ~Window() = default;

    [[nodiscard]] virtual const WindowConfiguration& configuration() const = 0;

    [[nodiscard]] virtual Rect frame() const = 0;
    // `display` redraws at once rather than on the next turn.
    virtual void setFrame(const Rect& frame, bool display) = 0;

    // Shows the window at the front of its level, even while the application is not active.
    virtual void orderFrontRegardless() = 0;
    virtual void orderOut() = 0;
    [[nodiscard]] virtual bool isVisible() const = 0;

    // The frame of the screen the window is on; absent when it is on none.
    [[nodiscard]] virtual std::optional<Rect> screenFrame() const = 0;

    // The root of what the window draws. The window keeps its frame at its own bounds, (0, 0) and
    // the window's size, without animation.
    [[nodiscard]] virtual std::shared_ptr<Layer> contentLayer() const = 0;
    virtual void setContentLayer(std::shared_ptr<Layer> layer) = 0;
};

}  // namespace rivurazi
