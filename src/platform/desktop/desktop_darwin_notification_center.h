#pragma once

#include "platform/named_observers.h"
#include "platform/notification_center.h"

namespace rivurazi::desktop {

// Darwin-style notifications: names only, delivered on the posting thread. A name posted here
// reaches this process's observers; changes other processes make to defaults files arrive
// through each domain's file watcher, which posts the domain's name here.
class DesktopDarwinNotificationCenter : public DarwinNotificationCenter {
  public:
    [[nodiscard]] Subscription addObserver(const std::string& name, Handler handler) override;
    void post(const std::string& name) override;

  private:
    NamedObservers<Handler> observers_;
};

}  // namespace rivurazi::desktop
