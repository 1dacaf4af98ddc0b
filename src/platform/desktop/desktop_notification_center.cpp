/*
 * Delivers notifications to observers by name, at once on the posting thread or, when deliverOn_
 * is set, in a task posted there with its own copy of the notification. Subscriptions and queued
 * tasks hold the observer table weakly, so they do nothing once it is gone.
 */
#include "platform/desktop/desktop_notification_center.h"

#include <vector>

namespace rivurazi::desktop {

Subscription DesktopNotificationCenter::addObserver(const std::string& name, Handler handler) {
    std::lock_guard lock(observers_->mutex);
    auto id = observers_->nextId++;
    observers_->entries.emplace(id, Entry{name, std::make_shared<Handler>(std::move(handler))});
    std::weak_ptr<Observers> weak = observers_;
    return Subscription([weak, id] {
        if (auto o = weak.lock()) {
            std::lock_guard lock(o->mutex);
            o->entries.erase(id);
        }
    });
}

void DesktopNotificationCenter::post(const Notification& notification) {
    if (!deliverOn_) {
        deliver(*observers_, notification);
        return;
    }
    std::weak_ptr<Observers> weak = observers_;
    deliverOn_->post([weak, notification] {
        if (auto o = weak.lock()) deliver(*o, notification);
    });
}

void DesktopNotificationCenter::deliver(Observers& observers, const Notification& notification) {
    // Shared pointers keep a handler alive if it is cancelled during this pass; one already
    // collected still runs.
    std::vector<std::shared_ptr<Handler>> targets;
    {
        std::lock_guard lock(observers.mutex);
        for (auto& [id, e] : observers.entries)
            if (e.name == notification.name) targets.push_back(e.handler);
    }
    // Handlers run unlocked, so they may observe, post or cancel.
    for (auto& h : targets) (*h)(notification);
}

}  // namespace rivurazi::desktop
