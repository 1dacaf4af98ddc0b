#include "backends/simulated/simulated_notification_center.h"

namespace rivurazi::sim {

void SimulatedNotificationCenter::post(const Notification& notification) {
    // Tests look at recent posts; a long desktop run must not keep them all.
    if (posted_.size() >= kPostedKept) posted_.erase(posted_.begin(), posted_.begin() + kPostedKept / 2);
    posted_.push_back(notification);
    LocalNotificationCenter::post(notification);
}

}  // namespace rivurazi::sim
