#pragma once

#include <memory>

#include "platform/main_loop.h"
#include "platform/named_observers.h"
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
    MainLoop* deliverOn_;
    std::shared_ptr<NamedObservers<Handler>> observers_ = std::make_shared<NamedObservers<Handler>>();
};

}  // namespace rivurazi::desktop
