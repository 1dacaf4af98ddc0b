#pragma once

#include <memory>
#include <vector>

#include "platform/layer_context.h"
#include "platform/window.h"
#include "platform/window_configuration.h"

namespace rivurazi {

// Makes windows and knows all of them. The caller owns a window; it is gone from the list once
// the last owner lets it go.
class WindowServer {
  public:
    virtual ~WindowServer() = default;

    // The window starts ordered out, with its content rectangle as frame and an empty plain
    // content layer.
    [[nodiscard]] virtual std::shared_ptr<Window> makeWindow(const WindowConfiguration& configuration) = 0;
    // In the order they were made.
    [[nodiscard]] virtual std::vector<std::shared_ptr<Window>> windows() const = 0;

    // Shared by the layer trees of every window made here.
    [[nodiscard]] virtual LayerContext& layerContext() = 0;
};

}  // namespace rivurazi
