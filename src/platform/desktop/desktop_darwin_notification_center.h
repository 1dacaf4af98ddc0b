#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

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
    struct Entry {
        std::string name;
        std::shared_ptr<Handler> handler;
    };
    struct Observers {
        std::mutex mutex;
        std::map<std::uint64_t, Entry> entries;
        std::uint64_t nextId = 0;
    };
    std::shared_ptr<Observers> observers_ = std::make_shared<Observers>();
};

}  // namespace rivurazi::desktop
