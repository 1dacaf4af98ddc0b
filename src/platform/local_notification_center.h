#pragma once

#include <memory>

#include "platform/main_loop.h"
#include "platform/named_observers.h"
#include "platform/notification_center.h"

namespace rivurazi {

// A notification centre within this process. Delivers on the poster's thread, or, given a main
// loop (the distributed centre), on a later turn of it. Observers may come and go from any
// thread; one removed before delivery is not called.
class LocalNotificationCenter : public NotificationCenter {
  public:
    explicit LocalNotificationCenter(MainLoop* deliverOn = nullptr) : deliverOn_(deliverOn) {}

    [[nodiscard]] Subscription addObserver(const std::string& name, Handler handler) override;
    void post(const Notification& notification) override;

    std::size_t observerCount(const std::string& name) const { return observers_->count(name); }

  private:
    MainLoop* deliverOn_;
    std::shared_ptr<NamedObservers<Handler>> observers_ = std::make_shared<NamedObservers<Handler>>();
};

// Darwin-style notifications within this process: names only, delivered on the poster's thread.
class LocalDarwinNotificationCenter : public DarwinNotificationCenter {
  public:
    [[nodiscard]] Subscription addObserver(const std::string& name, Handler handler) override {
        return observers_.add(name, std::move(handler));
    }
    void post(const std::string& name) override { observers_.call(name, name); }

  private:
    NamedObservers<Handler> observers_;
};

}  // namespace rivurazi
