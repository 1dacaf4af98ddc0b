/*
 * Forwards a status item's changes to its entry on the strip, found by id_. The strip is held
 * weakly and locked for each call, so an item that outlives it only updates its own copies of
 * symbol, visibility and menu. Destruction removes the entry.
 */
#include "backends/desktop/shell/menu_bar_status_item.h"

namespace rivurazi::desktop {

MenuBarStatusItem::MenuBarStatusItem(std::weak_ptr<MenuBarStrip> strip, double length)
    : strip_(std::move(strip)) {
    if (auto s = strip_.lock()) id_ = s->addItem(length);
}

MenuBarStatusItem::~MenuBarStatusItem() {
    if (auto s = strip_.lock()) s->removeItem(id_);
}

void MenuBarStatusItem::setButtonImage(const std::string& symbolName,
                                       const std::string& accessibilityDescription) {
    symbolName_ = symbolName;
    if (auto s = strip_.lock()) s->setItemImage(id_, symbolName, accessibilityDescription);
}

void MenuBarStatusItem::setVisible(bool visible) {
    visible_ = visible;
    if (auto s = strip_.lock()) s->setItemVisible(id_, visible);
}

void MenuBarStatusItem::setMenu(std::shared_ptr<Menu> menu) {
    menu_ = menu;
    if (auto s = strip_.lock()) s->setItemMenu(id_, std::move(menu));
}

}  // namespace rivurazi::desktop
