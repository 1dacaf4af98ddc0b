/*
 * Passes each posted name to the observers registered under it, with the name itself as the
 * handler's argument.
 */
#include "platform/desktop/desktop_darwin_notification_center.h"

namespace rivurazi::desktop {

Subscription DesktopDarwinNotificationCenter::addObserver(const std::string& name, Handler handler) {
    return observers_.add(name, std::move(handler));
}

void DesktopDarwinNotificationCenter::post(const std::string& name) {
    observers_.call(name, name);
}

}  // namespace rivurazi::desktop
