/*
 * Brings the login item to the wanted state, with two stored flags that let each of the two launch
 * steps do its work at most once.
 */
#include "app/launch_at_login.h"

namespace rivurazi {

bool LaunchAtLogin::flag(const char* key) const {
    auto v = defaults_.object(key);
    return v && v->asBool().value_or(false);
}

void LaunchAtLogin::setEnabled(bool enabled) {
    bool isOn = isEnabled();
    std::optional<std::string> error;
    if (enabled && !isOn) error = service_.registerService();
    if (!enabled && isOn) error = service_.unregisterService();
    if (error) log_.writePlain(kLaunchAtLoginFailurePrefix + *error);
}

void LaunchAtLogin::reRegisterAfterRename() {
    if (flag(keys::kDidReRegisterAfterRename)) return;
    defaults_.set(keys::kDidReRegisterAfterRename, Value(true));
    if (flag(keys::kDidSetDefaultLoginItem) && !isEnabled()) setEnabled(true);
}

void LaunchAtLogin::registerDefaultLoginItem() {
    if (flag(keys::kDidSetDefaultLoginItem)) return;
    // Written before the attempt, so a failed registration is logged and not repeated at the next
    // launch.
    defaults_.set(keys::kDidSetDefaultLoginItem, Value(true));
    setEnabled(true);
}

}  // namespace rivurazi
