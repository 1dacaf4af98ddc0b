#include "platform/simulated/simulated_notification_center.h"

namespace rivurazi::sim {

Subscription SimulatedNotificationCenter::addObserver(const std::string& name, Handler handler) {
    return observers_->add(name, std::move(handler));
}

void SimulatedNotificationCenter::post(const Notification& notification) {
    // Tests look at recent posts; a long desktop run must not keep them all.
    if (posted_.size() >= kPostedKept) posted_.erase(posted_.begin(), posted_.begin() + kPostedKept / 2);
    posted_.push_back(notification);
    if (!deliverOn_) {
        observers_->call(notification.name, notification);
        return;
    }
    std::weak_ptr<NamedObservers<Handler>> weak = observers_;
    deliverOn_->post([weak, notification] {
        if (auto o = weak.lock()) o->call(notification.name, notification);
    });
}

}  // namespace rivurazi::sim
