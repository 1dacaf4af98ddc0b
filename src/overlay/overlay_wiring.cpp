/*
 * Subscribes an overlay controller's three reactions to their sources and keeps the subscriptions.
 */
#include "overlay/overlay_wiring.h"

#include "dock/dock_notifications.h"
#include "dock/dock_update_coordinator.h"
#include "settings/app_settings.h"

namespace rivurazi {

void OverlayWiring::connect(Platform& platform, const OverlayServices& services, Reactions reactions) {
    if (connected_) return;
    // Set before the services are looked up: one that is absent now is not tried again by a later
    // call.
    connected_ = true;
    if (auto coordinator = OverlayServices::resolve(services.coordinator))
        refreshHandler_ = coordinator->addHandler(std::move(reactions.refresh));

    if (auto settings = OverlayServices::resolve(services.settings)) {
        // The observer keeps this bare pointer, so the platform's main loop must outlive the
        // subscription.
        MainLoop* loop = &platform.mainLoop();
        settingsObserver_ = settings->changeSignal().connect(
            [loop, changed = std::move(reactions.settingsChanged)] { loop->post(changed); });
    }
    dockInvalidateObserver_ = platform.notificationCenter().addObserver(
        kDockAccessibilityNeedsRefresh,
        [invalidated = std::move(reactions.dockInvalidated)](const Notification&) { invalidated(); });
}

}  // namespace rivurazi
