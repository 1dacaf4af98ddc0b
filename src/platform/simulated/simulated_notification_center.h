#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/main_loop.h"
#include "platform/notification_center.h"

namespace rivurazi::sim {

// Delivers synchronously, or on the main loop when given one (the distributed centre).
class SimulatedNotificationCenter : public NotificationCenter {
  public:
    explicit SimulatedNotificationCenter(MainLoop* deliverOn = nullptr) : deliverOn_(deliverOn) {}

    Subscription addObserver(const std::string& name, Handler handler) override;
    void post(const Notification& notification) override;

    std::size_t observerCount(const std::string& name) const;
    // The most recent posts, oldest first (at most kPostedKept).
    static constexpr std::size_t kPostedKept = 4096;
    const std::vector<Notification>& posted() const { return posted_; }

  private:
    void deliver(const Notification& notification) const;

    struct Entry {
        std::string name;
        std::shared_ptr<Handler> handler;
    };
    MainLoop* deliverOn_;
    std::shared_ptr<std::map<std::uint64_t, Entry>> observers_ =
        std::make_shared<std::map<std::uint64_t, Entry>>();
    std::uint64_t nextId_ = 0;
    std::vector<Notification> posted_;
};

// Darwin notifications arrive "from another thread": in the simulation, on the external lane.
class SimulatedDarwinCenter : public DarwinNotificationCenter {
  public:
    Subscription addObserver(const std::string& name, Handler handler) override;
    void post(const std::string& name) override;

  private:
    struct Entry {
        std::string name;
        std::shared_ptr<Handler> handler;
    };
    std::shared_ptr<std::map<std::uint64_t, Entry>> observers_ =
        std::make_shared<std::map<std::uint64_t, Entry>>();
    std::uint64_t nextId_ = 0;
};

}  // namespace rivurazi::sim
