#pragma once

#include <functional>

#include "settings/settings_observer.h"

namespace rivurazi {
class AppSettings;
class LaunchAtLogin;
class MainLoop;
}  // namespace rivurazi

namespace rivurazi::ui {

// What the General tab shows and what its controls do. The menu-bar switch reads and writes the
// store; the login switch shows the login item's real state, read once when the model is made
// and again after every write, so a failed registration flips it back.
class GeneralTabModel {
  public:
    // What the model needs of the program.
    struct Services {
        AppSettings& settings;
        MainLoop& mainLoop;
        LaunchAtLogin& launchAtLogin;
        // The updater's user-initiated check; the updater is made on the first press.
        std::function<void()> checkForUpdates;
    };

    // `changed` runs after the store changed (on a later turn) and after a login-item write.
    GeneralTabModel(Services services, std::function<void()> changed);

    [[nodiscard]] bool showMenuBarIcon() const;
    void setShowMenuBarIcon(bool show);

    [[nodiscard]] bool launchAtLogin() const { return launchAtLogin_; }
    void setLaunchAtLogin(bool launch);

    // The updater's user-initiated check, at once.
    void checkForUpdates();

  private:
    Services services_;
    std::function<void()> changed_;
    bool launchAtLogin_;
    SettingsObserver observer_;
};

}  // namespace rivurazi::ui
