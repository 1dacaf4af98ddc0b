#include "backends/desktop/shell/tray_status_bar.h"

#include <QSystemTrayIcon>

#include "backends/desktop/shell/tray_status_item.h"

namespace rivurazi::desktop {

// A tray icon has one size, so every length gives the same square item.
std::shared_ptr<StatusItem> TrayStatusBar::makeStatusItem(double) {
    return std::make_shared<TrayStatusItem>(QSystemTrayIcon::isSystemTrayAvailable());
}

}  // namespace rivurazi::desktop
