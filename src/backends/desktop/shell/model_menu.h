#pragma once

#include <QPoint>
#include <functional>
#include <memory>

#include "platform/menu.h"

class QMenu;

namespace rivurazi::desktop {

// A QMenu that shows a menu model: titles, a check mark for items whose state is on, separators,
// the items' symbols and their key equivalents as Ctrl shortcuts. Hidden items are left out.
// Every time the menu opens it first lets the model update itself (Menu::willOpen) and then
// rebuilds its rows, so it always shows the model as it is. While it is open, Ctrl and an item's
// key run that item, as the platform's open menus do; the keys do nothing while it is closed.
// A tray icon can use menu() as its context menu.
class ModelMenu {
  public:
    explicit ModelMenu(std::shared_ptr<Menu> model);
    ~ModelMenu();
    ModelMenu(const ModelMenu&) = delete;
    ModelMenu& operator=(const ModelMenu&) = delete;

    [[nodiscard]] QMenu& menu() const;
    [[nodiscard]] const std::shared_ptr<Menu>& model() const { return model_; }
    // Opens with its top-left at `globalPos`; returns at once.
    void popup(const QPoint& globalPos);
    [[nodiscard]] bool isOpen() const;
    // The rows from the model as it is now, without asking it to update.
    void rebuild();
    // Runs whenever the menu closes, whichever way.
    void setOnClose(std::function<void()> onClose);

    // "Ctrl+," for ","; empty for none.
    [[nodiscard]] static QString shortcutText(const std::string& keyEquivalent);

  private:
    class KeyMenu;
    std::shared_ptr<Menu> model_;
    std::unique_ptr<KeyMenu> menu_;
};

}  // namespace rivurazi::desktop
