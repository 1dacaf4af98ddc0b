#pragma once

#include <memory>

#include "backends/desktop/shell/menu_bar_strip.h"
#include "platform/status_item.h"

namespace rivurazi::desktop {

// The status bar where the desktop has no system tray: items go on a menu-bar strip of our own.
class MenuBarStatusBar : public StatusBar {
  public:
    MenuBarStatusBar();
    std::shared_ptr<StatusItem> makeStatusItem(double length) override;

    [[nodiscard]] MenuBarStrip& strip() const { return *strip_; }
    // For composites: the strip at its level.
    [[nodiscard]] std::shared_ptr<Window> stripWindow() const { return strip_->window(); }

  private:
    std::shared_ptr<MenuBarStrip> strip_;
};

}  // namespace rivurazi::desktop
