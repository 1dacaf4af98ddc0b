#pragma once

#include <vector>

#include "platform/local_notification_center.h"

namespace rivurazi::sim {

// A local centre that also remembers what was posted, for tests.
class SimulatedNotificationCenter : public LocalNotificationCenter {
  public:
    using LocalNotificationCenter::LocalNotificationCenter;

    void post(const Notification& notification) override;

    // The most recent posts, oldest first (at most kPostedKept).
    static constexpr std::size_t kPostedKept = 4096;
    const std::vector<Notification>& posted() const { return posted_; }

  private:
    std::vector<Notification> posted_;
};

// Darwin notifications are delivered on the poster's thread, whoever posts them.
using SimulatedDarwinCenter = LocalDarwinNotificationCenter;

}  // namespace rivurazi::sim
