#pragma once

#include "platform/window_configuration.h"

class QWidget;

namespace rivurazi::macos {

// What Qt's window flags cannot say to AppKit, written on the NSWindow behind a Qt top-level:
// its level (by the platform's level keys), collection behaviour (all spaces, stationary, out of
// the window cycle), mouse transparency, shadow, opacity and hiding on deactivation. Qt sets the
// level again when it shows a window, so the roles are written again at every show.
class MacWindowRoles {
  public:
    static void keep(QWidget& window, const WindowConfiguration& configuration);
};

}  // namespace rivurazi::macos
