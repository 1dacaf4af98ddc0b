/*
 * Creates the windows, which share one layer context and one order-front counter, and tracks them
 * in a registry of weak pointers, so that callers alone decide how long a window lives. Ordering a
 * window front calls back into restack, which raises the visible windows from back to front.
 */
#include "backends/desktop/drawing/qt_window_server.h"

#include <algorithm>

namespace rivurazi::desktop {

QtWindowServer::QtWindowServer() = default;

std::shared_ptr<Window> QtWindowServer::makeWindow(const WindowConfiguration& configuration) {
    // Entries of destroyed windows are dropped only here; until then live() passes over them.
    std::erase_if(registry_->windows, [](const auto& w) { return w.expired(); });
    std::weak_ptr<Registry> registry = registry_;
    auto window = std::make_shared<QtLayerWindow>(configuration, context_, frontSequence_, [registry] {
        if (auto r = registry.lock()) restack(*r);
    });
    registry_->windows.push_back(window);
    return window;
}

std::vector<std::shared_ptr<Window>> QtWindowServer::windows() const {
    auto windows = layerWindows();
    return {windows.begin(), windows.end()};
}

std::vector<std::shared_ptr<QtLayerWindow>> QtWindowServer::layerWindows() const {
    return live(*registry_);
}

std::vector<std::shared_ptr<QtLayerWindow>> QtWindowServer::stackingOrder() const {
    return stackingOrder(*registry_);
}

void QtWindowServer::restack() const {
    restack(*registry_);
}

std::vector<std::shared_ptr<QtLayerWindow>> QtWindowServer::live(const Registry& registry) {
    std::vector<std::shared_ptr<QtLayerWindow>> windows;
    for (const auto& weak : registry.windows) {
        if (auto window = weak.lock()) windows.push_back(std::move(window));
    }
    return windows;
}

std::vector<std::shared_ptr<QtLayerWindow>> QtWindowServer::stackingOrder(const Registry& registry) {
    auto stack = live(registry);
    keepVisibleInStackingOrder(stack);
    return stack;
}

// raise() neither advances a window's front order nor reports an order-front, so restacking cannot
// trigger itself. The locked pointers keep the windows alive throughout the loop.
void QtWindowServer::restack(const Registry& registry) {
    // Raising back to front leaves the front-most window on top.
    for (const auto& window : stackingOrder(registry)) window->raise();
}

}  // namespace rivurazi::desktop
