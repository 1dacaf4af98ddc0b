#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "backends/desktop/drawing/qt_layer_window.h"
#include "platform/window_server.h"

namespace rivurazi::desktop {

// Makes real windows and keeps them stacked by level, lowest first: after every order-front each
// visible window is raised in turn, back to front. Where the window system ignores that, the
// windows still work; only their stacking is the window system's.
class QtWindowServer : public WindowServer {
  public:
    QtWindowServer();
    QtWindowServer(const QtWindowServer&) = delete;
    QtWindowServer& operator=(const QtWindowServer&) = delete;

    std::shared_ptr<Window> makeWindow(const WindowConfiguration& configuration) override;
    std::vector<std::shared_ptr<Window>> windows() const override;
    LayerContext& layerContext() override { return *context_; }

    [[nodiscard]] std::vector<std::shared_ptr<QtLayerWindow>> layerWindows() const;
    // The visible windows as they should be stacked, back to front: by level, then by order-front.
    [[nodiscard]] std::vector<std::shared_ptr<QtLayerWindow>> stackingOrder() const;
    void restack() const;

  private:
    struct Registry {
        std::vector<std::weak_ptr<QtLayerWindow>> windows;
    };
    static std::vector<std::shared_ptr<QtLayerWindow>> live(const Registry& registry);
    static std::vector<std::shared_ptr<QtLayerWindow>> stackingOrder(const Registry& registry);
    static void restack(const Registry& registry);

    std::shared_ptr<LayerContext> context_ = LayerContext::make();
    std::shared_ptr<std::uint64_t> frontSequence_ = std::make_shared<std::uint64_t>(0);
    // Windows may outlive the server; their restack requests then do nothing.
    std::shared_ptr<Registry> registry_ = std::make_shared<Registry>();
};

}  // namespace rivurazi::desktop
