#include "app/app_services.h"

#include "dock/dock_layout_service.h"
#include "dock/dock_loggers.h"
#include "dock/dock_update_coordinator.h"
#include "settings/app_settings.h"

namespace rivurazi {

AppServices::AppServices(Platform& platform) : platform_(platform) {}
AppServices::~AppServices() = default;

std::shared_ptr<AppSettings> AppServices::settings() {
    if (!settings_) {
        settings_ = AppSettings::make(platform_, [this](DockRefreshTrigger t) { requestRefresh(t); });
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

void AppServices::requestRefresh(DockRefreshTrigger trigger) {
    if (auto target = refreshTarget_.lock()) {
        target->requestRefresh(trigger);
        return;
    }
    coordinator()->requestRefresh(trigger);
}

}  // namespace rivurazi
