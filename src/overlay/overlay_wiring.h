#pragma once

#include <functional>
#include <memory>

#include "dock/dock_refresh_trigger.h"
#include "overlay/overlay_services.h"
#include "platform/platform.h"
#include "platform/signal.h"

namespace rivurazi {

// How an overlay controller hears of refresh requests, settings changes and Dock invalidations.
// It disconnects when it is destroyed; the controller lives as long as the process, and the
// reactions it gives hold it weakly.
class OverlayWiring {
  public:
    struct Reactions {
        std::function<void(DockRefreshTrigger)> refresh;
        // On a later main-loop turn than the store's signal, which fires before the value is stored.
        std::function<void()> settingsChanged;
        std::function<void()> dockInvalidated;
    };

    // Registers the refresh handler with the coordinator and observes the store and the
    // invalidation notification. Does nothing when already connected.
    void connect(Platform& platform, const OverlayServices& services, Reactions reactions);

    [[nodiscard]] bool isConnected() const { return connected_; }

  private:
    bool connected_ = false;
    Subscription refreshHandler_;
    Subscription settingsObserver_;
    Subscription dockInvalidateObserver_;
};

// A callback that calls `method` on `owner` while it lives and does nothing once it is gone.
template <typename Owner, typename Method>
auto weakly(const std::shared_ptr<Owner>& owner, Method method) {
    return [weak = std::weak_ptr<Owner>(owner), method](auto&&... args) {
        if (auto self = weak.lock()) ((*self).*method)(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace rivurazi
