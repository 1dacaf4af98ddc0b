#pragma once

#include "backends/macos/cf_notification_relay.h"
#include "platform/named_observers.h"
#include "platform/notification_center.h"

namespace rivurazi::macos {

// The Darwin notify centre: names only, across processes, handlers called on whatever thread the
// centre calls back on.
class MacDarwinNotificationCenter : public DarwinNotificationCenter {
  public:
    MacDarwinNotificationCenter();

    [[nodiscard]] Subscription addObserver(const std::string& name, Handler handler) override;
    void post(const std::string& name) override;

  private:
    NamedObservers<Handler> observers_;
    CFNotificationRelay relay_;
};

}  // namespace rivurazi::macos
