/*
 * Shows a status item as a system tray icon, or only keeps its state when there is no tray. The
 * constructor settles which, and the setters store their value before passing it on to an icon
 * that exists. A menu model is wrapped in a ModelMenu, whose QMenu the icon borrows.
 */
#include "platform/desktop/shell/tray_status_item.h"

#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "platform/desktop/shell/model_menu.h"
#include "platform/symbol_names.h"

namespace rivurazi::desktop {

namespace {

constexpr const char* kDockSymbol = symbols::kDockRectangle;

// A rounded screen outline with a filled Dock strip along its bottom.
QPixmap drawDockGlyph(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Every measure scales with the side: at 22 pixels the pen is 2 wide and the outline spans x 2
    // to 20.
    const qreal pen = side / 11.0;
    QRectF outline(pen, side * 0.18, side - 2 * pen, side * 0.64);
    p.setPen(QPen(Qt::white, pen));
    p.drawRoundedRect(outline, side * 0.1, side * 0.1);
    // At 22 pixels the strip spans x 6.4 to 15.6 and ends 2.2 above the outline's bottom.
    QRectF strip(outline.left() + side * 0.2, outline.bottom() - side * 0.22, outline.width() - side * 0.4,
                 side * 0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(strip, side * 0.05, side * 0.05);
    return pixmap;
}

}  // namespace

QIcon TrayStatusItem::iconFor(const std::string& symbolName) {
    QIcon drawn;
    for (int side : {16, 22, 32, 64}) drawn.addPixmap(drawDockGlyph(side));
    if (symbolName == kDockSymbol) return drawn;
    // The drawn glyph is the fallback for a name the theme does not have.
    return QIcon::fromTheme(QString::fromStdString(symbolName), drawn);
}

TrayStatusItem::TrayStatusItem(bool useTray) {
    if (!useTray) return;
    tray_ = std::make_unique<QSystemTrayIcon>(iconFor(kDockSymbol));
    tray_->setVisible(visible_);
}

TrayStatusItem::~TrayStatusItem() = default;

void TrayStatusItem::setButtonImage(const std::string& symbolName,
                                    const std::string& accessibilityDescription) {
    symbolName_ = symbolName;
    if (!tray_) return;
    tray_->setIcon(iconFor(symbolName));
    tray_->setToolTip(QString::fromStdString(accessibilityDescription));
}

void TrayStatusItem::setMenu(std::shared_ptr<Menu> menu) {
    menu_ = std::move(menu);
    if (!tray_) return;
    // The icon does not own its menu, so it lets go of the old one before the next line replaces
    // it.
    tray_->setContextMenu(nullptr);
    trayMenu_ = menu_ ? std::make_unique<ModelMenu>(menu_) : nullptr;
    if (!trayMenu_) return;
    tray_->setContextMenu(&trayMenu_->menu());
    // A status item opens its menu on a plain click too.
    QObject::connect(tray_.get(), &QSystemTrayIcon::activated, &trayMenu_->menu(),
                     [menu = trayMenu_.get()](QSystemTrayIcon::ActivationReason reason) {
                         // Trigger is the plain click; Qt itself opens the context menu on the
                         // other button. The connection ends with the QMenu, its context object.
                         if (reason == QSystemTrayIcon::Trigger) menu->popup(QCursor::pos());
                     });
}

void TrayStatusItem::setVisible(bool visible) {
    visible_ = visible;
    if (tray_) tray_->setVisible(visible);
}

}  // namespace rivurazi::desktop
