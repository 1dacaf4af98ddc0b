#pragma once

#include "platform/local_notification_center.h"

namespace rivurazi::desktop {

// The desktop's in-process and distributed centres: nothing here crosses a process.
using DesktopNotificationCenter = LocalNotificationCenter;

}  // namespace rivurazi::desktop
