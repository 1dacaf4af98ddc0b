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
    if (flag(kDidReRegisterAfterRenameKey)) return;
    defaults_.set(kDidReRegisterAfterRenameKey, Value(true));
    if (flag(kDidSetDefaultLoginItemKey) && !isEnabled()) setEnabled(true);
}

void LaunchAtLogin::registerDefaultLoginItem() {
    if (flag(kDidSetDefaultLoginItemKey)) return;
    defaults_.set(kDidSetDefaultLoginItemKey, Value(true));
    setEnabled(true);
}

}  // namespace rivurazi
