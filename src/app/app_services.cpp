/*
 * Builds the program's shared objects on demand and wires them together. An object is made on the
 * first call of its getter, kept, and returned again afterwards; there is no lock, so first calls
 * must not overlap. A settings change travels to the coordinator, which can reach the layout
 * service, which can reach the settings again; that circle is closed with functions resolved when
 * called, so no object needs the others at construction. Those functions capture this object, so
 * it must outlive their use.
 */
#include "app/app_services.h"

#include "app/launch_at_login.h"
#include "app/updater.h"
#include "apple_indicators/dock_apple_indicator_controller.h"
#include "apple_indicators/real_dock_apple_process_indicator_driver.h"
#include "build_config.h"
#include "dock/dock_layout_service.h"
#include "dock/dock_loggers.h"
#include "dock/dock_update_coordinator.h"
#include "settings/app_settings.h"

namespace rivurazi {

AppServices::AppServices(Platform& platform) : platform_(platform) {}
// Defined here because the unique_ptr members need the complete types to delete them, and the
// header only declares those. Members are released in reverse order of declaration: the Apple
// indicator controller first, the loggers last.
AppServices::~AppServices() = default;

std::shared_ptr<AppSettings> AppServices::settings() {
    if (!settings_) {
        settings_ = AppSettings::make(platform_,
                                      {[this] { requestRefresh(DockRefreshTrigger::defaultsNotification); },
                                       [this] { requestRefresh(DockRefreshTrigger::settingsChange); }});
    }
    return settings_;
}

const DockLoggers& AppServices::loggers() {
    if (!loggers_) loggers_ = std::make_unique<DockLoggers>(platform_);
    return *loggers_;
}

std::shared_ptr<DockLayoutService> AppServices::layoutService() {
    if (!layoutService_) {
        layoutService_ = DockLayoutService::make(
            platform_, [this] { return settings(); }, loggers().coordinator());
    }
    return layoutService_;
}

std::shared_ptr<DockUpdateCoordinator> AppServices::coordinator() {
    if (!coordinator_) {
        coordinator_ = DockUpdateCoordinator::make(platform_, loggers().coordinator(),
                                                   [this] { return layoutService(); });
    }
    return coordinator_;
}

std::shared_ptr<DockAppleIndicatorController> AppServices::appleIndicatorController() {
    if (appleIndicatorController_) return appleIndicatorController_;
    auto driver = std::make_shared<RealDockAppleProcessIndicatorDriver>(
        platform_.dockPreferences(), platform_.workspace(), platform_.processRunner(), platform_.clock());
    auto label =
        platform_.mainBundle().identifier.value_or(build::kBundleIdentifier) + ".appleProcessIndicators";
    // Asking for the coordinator here also makes it. It is held weakly so that the controller does
    // not keep it alive; a Dock change reported after it is gone is dropped.
    std::weak_ptr<DockUpdateCoordinator> coordinator = this->coordinator();
    appleIndicatorController_ = std::make_shared<DockAppleIndicatorController>(
        platform_.makeSerialQueue(label), std::move(driver), platform_.mainLoop(), platform_.clock(),
        [coordinator](DockRefreshTrigger trigger) {
            if (auto c = coordinator.lock()) c->dockProcessChanged(trigger);
        });
    return appleIndicatorController_;
}

Updater& AppServices::updater() {
    if (!updater_)
        updater_ = std::make_unique<Updater>(platform_.softwareUpdateFramework(), platform_.application());
    return *updater_;
}

LaunchAtLogin& AppServices::launchAtLogin() {
    if (!launchAtLogin_) {
        launchAtLogin_ = std::make_unique<LaunchAtLogin>(platform_.loginItemService(),
                                                         platform_.standardDefaults(), platform_.logSink());
    }
    return *launchAtLogin_;
}

void AppServices::requestRefresh(DockRefreshTrigger trigger) {
    coordinator()->requestRefresh(trigger);
}

}  // namespace rivurazi
