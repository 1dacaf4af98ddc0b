#include "settings_ui/general_tab_model.h"

#include "app/app_services.h"
#include "app/launch_at_login.h"
#include "app/updater.h"
#include "settings/app_settings.h"

namespace rivurazi::ui {

GeneralTabModel::GeneralTabModel(AppServices& services, std::function<void()> changed)
    : services_(services),
      settings_(services.settings()),
      changed_(std::move(changed)),
      launchAtLogin_(services.launchAtLogin().isEnabled()),
      observer_(*settings_, services.mainLoop(), [this] {
          if (changed_) changed_();
      }) {}

bool GeneralTabModel::showMenuBarIcon() const {
    return settings_->showMenuBarIcon();
}

void GeneralTabModel::setShowMenuBarIcon(bool show) {
    settings_->setShowMenuBarIcon(show);
}

void GeneralTabModel::setLaunchAtLogin(bool launch) {
    LaunchAtLogin& login = services_.launchAtLogin();
    login.setEnabled(launch);
    launchAtLogin_ = login.isEnabled();
    if (changed_) changed_();
}

void GeneralTabModel::checkForUpdates() {
    services_.updater().checkForUpdates();
}

}  // namespace rivurazi::ui
