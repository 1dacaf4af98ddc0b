#pragma once

#include <QColor>
#include <QIcon>
#include <memory>
#include <optional>
#include <string>

#include "platform/status_item.h"

class QSystemTrayIcon;
class QTimer;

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

    // The picture for a symbol name: the icon theme's, else a drawn Dock glyph in `ink`.
    static QIcon iconFor(const std::string& symbolName, const QColor& ink = Qt::white);
    // The Dock glyph is a template, as a menu-bar icon is: drawn in the tray's text colour. Where
    // the tray names none, the colour of text that stands out most on its background.
    [[nodiscard]] static QColor inkOn(const QColor& trayBackground);
    [[nodiscard]] const QColor& ink() const { return ink_; }

  private:
    void followTray();
    [[nodiscard]] std::optional<QColor> trayBackground() const;

    std::shared_ptr<Menu> menu_;
    std::unique_ptr<ModelMenu> trayMenu_;  // before the icon, which shows it
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::string symbolName_;
    bool visible_ = true;
    QColor ink_ = Qt::white;
    std::unique_ptr<QTimer> follow_;
};

}  // namespace rivurazi::desktop
