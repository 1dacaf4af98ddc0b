/*
 * Delivers notifications to observers by name, either directly within post or through a main loop.
 */
#include "platform/local_notification_center.h"

namespace rivurazi {

Subscription LocalNotificationCenter::addObserver(const std::string& name, Handler handler) {
    return observers_->add(name, std::move(handler));
}

void LocalNotificationCenter::post(const Notification& notification) {
    if (!deliverOn_) {
        observers_->call(notification.name, notification);
        return;
    }
    // A queued delivery does not keep the observers alive; if the centre is gone by then, nothing
    // is called.
    std::weak_ptr<NamedObservers<Handler>> weak = observers_;
    deliverOn_->post([weak, notification] {
        if (auto o = weak.lock()) o->call(notification.name, notification);
    });
}

}  // namespace rivurazi
