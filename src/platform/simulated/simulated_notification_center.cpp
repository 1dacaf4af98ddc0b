#include "platform/simulated/simulated_notification_center.h"

namespace rivurazi::sim {

Subscription SimulatedNotificationCenter::addObserver(const std::string& name, Handler handler) {
    auto id = nextId_++;
    (*observers_)[id] = Entry{name, std::make_shared<Handler>(std::move(handler))};
    std::weak_ptr weak = observers_;
    return Subscription([weak, id] {
        if (auto o = weak.lock()) o->erase(id);
    });
}

void SimulatedNotificationCenter::deliver(const Notification& notification) const {
    std::vector<std::shared_ptr<Handler>> targets;
    for (auto& [id, e] : *observers_)
        if (e.name == notification.name) targets.push_back(e.handler);
    for (auto& h : targets) (*h)(notification);
}

void SimulatedNotificationCenter::post(const Notification& notification) {
    // Tests look at recent posts; a long desktop run must not keep them all.
    if (posted_.size() >= kPostedKept) posted_.erase(posted_.begin(), posted_.begin() + kPostedKept / 2);
    posted_.push_back(notification);
    if (!deliverOn_) {
        deliver(notification);
        return;
    }
    std::weak_ptr weak = observers_;
    deliverOn_->post([this, weak, notification] {
        if (weak.lock()) deliver(notification);
    });
}

std::size_t SimulatedNotificationCenter::observerCount(const std::string& name) const {
    std::size_t n = 0;
    for (auto& [id, e] : *observers_) n += e.name == name ? 1 : 0;
    return n;
}

Subscription SimulatedDarwinCenter::addObserver(const std::string& name, Handler handler) {
    auto id = nextId_++;
    (*observers_)[id] = Entry{name, std::make_shared<Handler>(std::move(handler))};
    std::weak_ptr weak = observers_;
    return Subscription([weak, id] {
        if (auto o = weak.lock()) o->erase(id);
    });
}

void SimulatedDarwinCenter::post(const std::string& name) {
    std::vector<std::shared_ptr<Handler>> targets;
    for (auto& [id, e] : *observers_)
        if (e.name == name) targets.push_back(e.handler);
    for (auto& h : targets) (*h)(name);
}

}  // namespace rivurazi::sim
