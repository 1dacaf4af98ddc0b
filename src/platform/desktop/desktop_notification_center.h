#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/main_loop.h"
#include "platform/notification_center.h"

namespace rivurazi::desktop {

// Delivers on the poster's thread, or, given a main loop (the distributed centre), on a later
// turn of it. Observers may come and go from any thread; one removed before delivery is not called.
class DesktopNotificationCenter : public NotificationCenter {
  public:
    explicit DesktopNotificationCenter(MainLoop* deliverOn = nullptr) : deliverOn_(deliverOn) {}

    [[nodiscard]] Subscription addObserver(const std::string& name, Handler handler) override;
    void post(const Notification& notification) override;

  private:
    struct Entry {
        std::string name;
        std::shared_ptr<Handler> handler;
    };
    struct Observers {
        std::mutex mutex;
        std::map<std::uint64_t, Entry> entries;
        std::uint64_t nextId = 0;
    };
    static void deliver(Observers& observers, const Notification& notification);

    MainLoop* deliverOn_;
    std::shared_ptr<Observers> observers_ = std::make_shared<Observers>();
};

}  // namespace rivurazi::desktop
