#pragma once

#include "backends/macos/cf_notification_relay.h"
#include "platform/main_loop.h"
#include "platform/named_observers.h"
#include "platform/notification_center.h"

namespace rivurazi::macos {

// The distributed notification centre, by name: what other processes post arrives on a later
// main-loop turn, without sender or payload (the program reads neither).
class MacDistributedNotificationCenter : public NotificationCenter {
  public:
    explicit MacDistributedNotificationCenter(MainLoop& mainLoop);

    [[nodiscard]] Subscription addObserver(const std::string& name, Handler handler) override;
    // Posts the name only, to every process.
    void post(const Notification& notification) override;

  private:
    NamedObservers<Handler> observers_;
    CFNotificationRelay relay_;
};

}  // namespace rivurazi::macos
