#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/layer_context.h"
#include "platform/window.h"
#include "platform/window_configuration.h"

namespace rivurazi {

// Keeps the visible windows, back to front: by level, then by when each was last ordered front.
template <typename W>
void keepVisibleInStackingOrder(std::vector<std::shared_ptr<W>>& windows) {
    std::erase_if(windows, [](const auto& w) { return !w->isVisible(); });
    std::stable_sort(windows.begin(), windows.end(), [](const auto& a, const auto& b) {
        if (a->configuration().level != b->configuration().level)
            return a->configuration().level < b->configuration().level;
        return a->frontOrder() < b->frontOrder();
    });
}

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
