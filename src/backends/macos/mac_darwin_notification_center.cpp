/*
 * Joins handlers kept by name to a relay on the Darwin centre; an arrival calls them directly,
 * without a hop to the main loop.
 */
#include "backends/macos/mac_darwin_notification_center.h"

namespace rivurazi::macos {

MacDarwinNotificationCenter::MacDarwinNotificationCenter()
    : relay_(CFNotificationCenterGetDarwinNotifyCenter(),
             [observers = observers_](const std::string& name) { observers.call(name, name); }) {}

Subscription MacDarwinNotificationCenter::addObserver(const std::string& name, Handler handler) {
    // Added before observing, so that an immediate arrival finds the handler.
    auto subscription = observers_.add(name, std::move(handler));
    relay_.observe(name);
    return subscription;
}

void MacDarwinNotificationCenter::post(const std::string& name) {
    relay_.post(name);
}

}  // namespace rivurazi::macos
