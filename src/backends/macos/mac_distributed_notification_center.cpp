#include "backends/macos/mac_distributed_notification_center.h"

namespace rivurazi::macos {

MacDistributedNotificationCenter::MacDistributedNotificationCenter(MainLoop& mainLoop)
    : relay_(CFNotificationCenterGetDistributedCenter(),
             // The handlers are shared with the posted delivery, so it is safe after this centre went.
             [observers = observers_, &mainLoop](const std::string& name) {
                 mainLoop.post([observers, name] { observers.call(name, Notification{name, {}, {}}); });
             }) {}

Subscription MacDistributedNotificationCenter::addObserver(const std::string& name, Handler handler) {
    auto subscription = observers_.add(name, std::move(handler));
    relay_.observe(name);
    return subscription;
}

void MacDistributedNotificationCenter::post(const Notification& notification) {
    relay_.post(notification.name);
}

}  // namespace rivurazi::macos
