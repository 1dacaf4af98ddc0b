/*
 * Turns a notification centre's C callbacks into calls of one std::function. The relay's own
 * address is the observer pointer: observe registers it, arrived casts it back to reach deliver_,
 * and the destructor removes every registration made under it.
 */
#include "backends/macos/cf_notification_relay.h"

#include "backends/macos/cf_owned.h"

namespace rivurazi::macos {

CFNotificationRelay::CFNotificationRelay(CFNotificationCenterRef center, Deliver deliver)
    : center_(center), deliver_(std::move(deliver)) {}

CFNotificationRelay::~CFNotificationRelay() {
    if (center_) CFNotificationCenterRemoveEveryObserver(center_, this);
}

void CFNotificationRelay::observe(const std::string& name) {
    if (!center_) return;
    std::lock_guard lock(mutex_);
    // The insert tests and claims the name in one step, so a repeated observe stops here; if the
    // string can't be made, the claim is given back and a later call can try again.
    if (!observed_.insert(name).second) return;
    auto cfName = makeString(name);
    if (!cfName) {
        observed_.erase(name);
        return;
    }
    CFNotificationCenterAddObserver(center_, this, &CFNotificationRelay::arrived, cfName.get(), nullptr,
                                    CFNotificationSuspensionBehaviorDeliverImmediately);
}

void CFNotificationRelay::post(const std::string& name) {
    auto cfName = makeString(name);
    if (!center_ || !cfName) return;
    CFNotificationCenterPostNotification(center_, cfName.get(), nullptr, nullptr, true);
}

void CFNotificationRelay::arrived(CFNotificationCenterRef, void* observer, CFNotificationName name,
                                  const void*, CFDictionaryRef) {
    auto* relay = static_cast<CFNotificationRelay*>(observer);
    if (!relay || !name) return;
    relay->deliver_(textOf(name));
}

}  // namespace rivurazi::macos
