#pragma once

#include <memory>
#include <vector>

#include "platform/main_loop.h"
#include "platform/named_observers.h"
#include "platform/notification_center.h"

namespace rivurazi::sim {

// Delivers synchronously, or on the main loop when given one (the distributed centre).
class SimulatedNotificationCenter : public NotificationCenter {
  public:
    explicit SimulatedNotificationCenter(MainLoop* deliverOn = nullptr) : deliverOn_(deliverOn) {}

    Subscription addObserver(const std::string& name, Handler handler) override;
    void post(const Notification& notification) override;

    std::size_t observerCount(const std::string& name) const { return observers_->count(name); }
    // The most recent posts, oldest first (at most kPostedKept).
    static constexpr std::size_t kPostedKept = 4096;
    const std::vector<Notification>& posted() const { return posted_; }

  private:
    MainLoop* deliverOn_;
    std::shared_ptr<NamedObservers<Handler>> observers_ = std::make_shared<NamedObservers<Handler>>();
    std::vector<Notification> posted_;
};

// Darwin notifications are delivered on the poster's thread, whoever posts them.
class SimulatedDarwinCenter : public DarwinNotificationCenter {
  public:
    Subscription addObserver(const std::string& name, Handler handler) override {
        return observers_.add(name, std::move(handler));
    }
    void post(const std::string& name) override { observers_.call(name, name); }

  private:
    NamedObservers<Handler> observers_;
};

}  // namespace rivurazi::sim
