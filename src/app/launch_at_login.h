#pragma once

#include "platform/log.h"
#include "platform/login_item_service.h"
#include "platform/user_defaults.h"
#include "settings/setting_keys.h"

namespace rivurazi {

inline constexpr const char* kLaunchAtLoginFailurePrefix = "LaunchAtLogin toggle mislukt: ";

// Registers the app as a login item once on its first launch, and lets the user switch it. The
// two flags are written straight into the defaults, without the settings store.
class LaunchAtLogin {
  public:
    LaunchAtLogin(LoginItemService& service, UserDefaults& defaults, LogSink& log)
        : service_(service), defaults_(defaults), log_(log) {}

    bool isEnabled() const { return service_.status() == LoginItemService::Status::enabled; }
    void setEnabled(bool enabled);

    void reRegisterAfterRename();     // launch step 1
    void registerDefaultLoginItem();  // launch step 2

  private:
    bool flag(const char* key) const;

    LoginItemService& service_;
    UserDefaults& defaults_;
    LogSink& log_;
};

}  // namespace rivurazi
