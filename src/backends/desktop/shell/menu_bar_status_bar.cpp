/*
 * Makes status items on one shared strip; each item gets it as a weak pointer, so items don't keep
 * it alive.
 */
#include "backends/desktop/shell/menu_bar_status_bar.h"

#include "backends/desktop/shell/menu_bar_status_item.h"

namespace rivurazi::desktop {

MenuBarStatusBar::MenuBarStatusBar() : strip_(MenuBarStrip::make()) {}

std::shared_ptr<StatusItem> MenuBarStatusBar::makeStatusItem(double length) {
    return std::make_shared<MenuBarStatusItem>(strip_, length);
}

}  // namespace rivurazi::desktop
