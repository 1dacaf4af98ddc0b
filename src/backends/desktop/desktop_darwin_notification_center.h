#pragma once

#include "platform/local_notification_center.h"

namespace rivurazi::desktop {

// Darwin-style notifications: names only, delivered on the posting thread. A name posted here
// reaches this process's observers; changes other processes make to defaults files arrive
// through each domain's file watcher, which posts the domain's name here.
using DesktopDarwinNotificationCenter = LocalDarwinNotificationCenter;

}  // namespace rivurazi::desktop
