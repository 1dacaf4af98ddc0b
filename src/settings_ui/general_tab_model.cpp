/*
 * Joins the store and the login item behind one change callback. A store write is announced
 * through the observer, while a login-item write calls back directly, before setLaunchAtLogin()
 * returns.
 */
#include "settings_ui/general_tab_model.h"

#include "app/launch_at_login.h"
#include "settings/app_settings.h"

namespace rivurazi::ui {

// launchAtLogin_ and observer_ are initialised from services_, not from the moved-from parameter,
// so services_ has to stay declared first.
GeneralTabModel::GeneralTabModel(Services services, std::function<void()> changed)
    : services_(std::move(services)),
      changed_(std::move(changed)),
      launchAtLogin_(services_.launchAtLogin.isEnabled()),
      observer_(services_.settings, services_.mainLoop, [this] {
          if (changed_) changed_();
      }) {}

bool GeneralTabModel::showMenuBarIcon() const {
    return services_.settings.showMenuBarIcon();
}

void GeneralTabModel::setShowMenuBarIcon(bool show) {
    services_.settings.setShowMenuBarIcon(show);
}

void GeneralTabModel::setLaunchAtLogin(bool launch) {
    LaunchAtLogin& login = services_.launchAtLogin;
    login.setEnabled(launch);
    // If enabling failed, this reads false again and the callback lets the switch show it.
    launchAtLogin_ = login.isEnabled();
    if (changed_) changed_();
}

void GeneralTabModel::checkForUpdates() {
    if (services_.checkForUpdates) services_.checkForUpdates();
}

}  // namespace rivurazi::ui
