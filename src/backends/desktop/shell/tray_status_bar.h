#pragma once

#include "platform/status_item.h"

namespace rivurazi::desktop {

// Hands out tray items when the desktop has a system tray, state-only items otherwise.
class TrayStatusBar : public StatusBar {
  public:
    std::shared_ptr<StatusItem> makeStatusItem(double length) override;
};

}  // namespace rivurazi::desktop
