#pragma once

#include <memory>
#include <string>

#include "backends/desktop/shell/menu_bar_strip.h"
#include "platform/status_item.h"

namespace rivurazi::desktop {

// A status item on the menu-bar strip. It always has a button; hiding it takes it off the strip.
// Letting the last owner go removes it from the strip.
class MenuBarStatusItem : public StatusItem {
  public:
    MenuBarStatusItem(std::weak_ptr<MenuBarStrip> strip, double length);
    ~MenuBarStatusItem() override;
    MenuBarStatusItem(const MenuBarStatusItem&) = delete;
    MenuBarStatusItem& operator=(const MenuBarStatusItem&) = delete;

    bool hasButton() const override { return true; }
    void setButtonImage(const std::string& symbolName, const std::string& accessibilityDescription) override;
    void setVisible(bool visible) override;
    bool isVisible() const override { return visible_; }
    void setMenu(std::shared_ptr<Menu> menu) override;

    [[nodiscard]] MenuBarStrip::ItemId id() const { return id_; }
    [[nodiscard]] const std::string& symbolName() const { return symbolName_; }
    [[nodiscard]] const std::shared_ptr<Menu>& menu() const { return menu_; }

  private:
    std::weak_ptr<MenuBarStrip> strip_;
    MenuBarStrip::ItemId id_ = 0;
    std::string symbolName_;
    bool visible_ = true;
    std::shared_ptr<Menu> menu_;
};

}  // namespace rivurazi::desktop
