#include "platform/desktop/desktop_darwin_notification_center.h"

#include <vector>

namespace rivurazi::desktop {

Subscription DesktopDarwinNotificationCenter::addObserver(const std::string& name, Handler handler) {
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

void DesktopDarwinNotificationCenter::post(const std::string& name) {
    std::vector<std::shared_ptr<Handler>> targets;
    {
        std::lock_guard lock(observers_->mutex);
        for (auto& [id, e] : observers_->entries)
            if (e.name == name) targets.push_back(e.handler);
    }
    for (auto& h : targets) (*h)(name);
}

}  // namespace rivurazi::desktop
