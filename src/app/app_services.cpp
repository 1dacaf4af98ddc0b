#include "app/app_services.h"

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

void AppServices::requestRefresh(DockRefreshTrigger trigger) {
    if (auto target = refreshTarget_.lock()) target->requestRefresh(trigger);
}

}  // namespace rivurazi
