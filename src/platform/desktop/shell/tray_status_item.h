#pragma once

#include <QIcon>
#include <memory>
#include <string>

#include "platform/status_item.h"

class QSystemTrayIcon;

namespace rivurazi::desktop {
class ModelMenu;
}

namespace rivurazi::desktop {

// A status item in the desktop's system tray. Without a tray the item has no button and only
// keeps its state, so the program runs the same either way.
class TrayStatusItem : public StatusItem {
  public:
    explicit TrayStatusItem(bool useTray);
    ~TrayStatusItem() override;

    bool hasButton() const override { return tray_ != nullptr; }
    void setButtonImage(const std::string& symbolName, const std::string& accessibilityDescription) override;
    void setVisible(bool visible) override;
    bool isVisible() const override { return visible_; }
    // In the tray the menu opens from the icon, by either button; without a tray it is only kept.
    void setMenu(std::shared_ptr<Menu> menu) override;

    const std::string& symbolName() const { return symbolName_; }
    const std::shared_ptr<Menu>& menu() const { return menu_; }

    // The picture for a symbol name: the icon theme's, else a drawn Dock glyph.
    static QIcon iconFor(const std::string& symbolName);

  private:
    std::shared_ptr<Menu> menu_;
    std::unique_ptr<ModelMenu> trayMenu_;  // before the icon, which shows it
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::string symbolName_;
    bool visible_ = true;
};

}  // namespace rivurazi::desktop
