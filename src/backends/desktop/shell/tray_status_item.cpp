/*
 * Draws and looks after one icon in the system tray, recoloured to stand out against the tray.
 * Construction either leaves the tray pointer null, so that later calls merely record state, or
 * creates the icon and a timer. The timer asks for the tray's named text colour first and falls
 * back to measuring the pixels at the icon's corners. The resulting ink is shared: the timer
 * updates it, and setting a button image draws with it.
 */
#include "backends/desktop/shell/tray_status_item.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

#include "backends/desktop/drawing/x11_window_roles.h"
#include "backends/desktop/shell/model_menu.h"
#include "platform/symbol_names.h"
#include "widgets/contrast.h"

namespace rivurazi::desktop {

namespace {

constexpr const char* kDockSymbol = symbols::kDockRectangle;
// The first value is the polling interval until some ink is found, the second the interval from
// then on.
constexpr int kFirstLookMs = 500;
constexpr int kLookAgainMs = 5000;

const QColor kDarkInk(Qt::black);
const QColor kLightInk(Qt::white);

// A rounded screen outline with a filled Dock strip along its bottom.
QPixmap drawDockGlyph(int side, const QColor& ink) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The proportions scale with the side. At 22 the pen is 2 wide and the outline runs from about
    // y 4 to 18; the strip starts at y 13.2 and ends near 15.8, which leaves a gap above the
    // bottom line.
    const qreal pen = side / 11.0;
    QRectF outline(pen, side * 0.18, side - 2 * pen, side * 0.64);
    p.setPen(QPen(ink, pen));
    p.drawRoundedRect(outline, side * 0.1, side * 0.1);
    QRectF strip(outline.left() + side * 0.2, outline.bottom() - side * 0.22, outline.width() - side * 0.4,
                 side * 0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(strip, side * 0.05, side * 0.05);
    return pixmap;
}

}  // namespace

QIcon TrayStatusItem::iconFor(const std::string& symbolName, const QColor& ink) {
    QIcon drawn;
    for (int side : {16, 22, 32, 64}) drawn.addPixmap(drawDockGlyph(side, ink));
    if (symbolName == kDockSymbol) return drawn;
    // The drawn glyph is the fallback for a name the icon theme lacks. A theme icon keeps its own
    // colours, so the ink has no effect on it.
    return QIcon::fromTheme(QString::fromStdString(symbolName), drawn);
}

QColor TrayStatusItem::inkOn(const QColor& trayBackground) {
    // A tie goes to the dark ink.
    return widgets::contrastRatio(kDarkInk, trayBackground) >=
                   widgets::contrastRatio(kLightInk, trayBackground)
               ? kDarkInk
               : kLightInk;
}

TrayStatusItem::TrayStatusItem(bool useTray) {
    if (!useTray) return;
    if (auto named = X11WindowRoles::systemTrayForeground()) ink_ = *named;
    tray_ = std::make_unique<QSystemTrayIcon>(iconFor(kDockSymbol, ink_));
    tray_->setVisible(visible_);
    // The tray's colours show only once the icon sits in it, and change with the desktop's theme.
    follow_ = std::make_unique<QTimer>();
    follow_->setInterval(kFirstLookMs);
    // The lambda holds a bare pointer to this item. That is sound because the item owns the timer,
    // and no timeout can come once the timer is gone.
    QObject::connect(follow_.get(), &QTimer::timeout, follow_.get(), [this] { followTray(); });
    follow_->start();
}

std::optional<QColor> TrayStatusItem::trayBackground() const {
    // Without a tray icon, or before the tray has given it a place, the rectangle is invalid and
    // there is no background to report.
    const QRect place = tray_ ? tray_->geometry() : QRect();
    QScreen* screen = place.isValid() ? QGuiApplication::screenAt(place.center()) : nullptr;
    if (!screen) return std::nullopt;
    const QImage seen = screen->grabWindow(0, place.x(), place.y(), place.width(), place.height()).toImage();
    // A picture narrower or lower than two pixels has no four separate corners to sample.
    if (seen.width() < 2 || seen.height() < 2) return std::nullopt;
    // The glyph leaves the corners free: they show the tray.
    int r = 0, g = 0, b = 0;
    for (QPoint corner : {QPoint(0, 0), QPoint(seen.width() - 1, 0), QPoint(0, seen.height() - 1),
                          QPoint(seen.width() - 1, seen.height() - 1)}) {
        const QColor c = seen.pixelColor(corner);
        r += c.red();
        g += c.green();
        b += c.blue();
    }
    // The plain mean of the four corners, channel by channel: reds of 40, 40, 44 and 48 give 43,
    // since integer division drops the rest.
    return QColor(r / 4, g / 4, b / 4);
}

void TrayStatusItem::followTray() {
    std::optional<QColor> ink = X11WindowRoles::systemTrayForeground();
    if (!ink) {
        if (auto background = trayBackground()) ink = inkOn(*background);
    }
    // Returning here leaves the short interval running, so the search goes on at that pace until a
    // colour turns up.
    if (!ink) return;
    follow_->setInterval(kLookAgainMs);
    // Setting an icon again makes the tray redraw it, so an unchanged ink ends the round here.
    if (*ink == ink_) return;
    ink_ = *ink;
    if (tray_ && visible_) tray_->setIcon(iconFor(symbolName_.empty() ? kDockSymbol : symbolName_, ink_));
}

// Defined here because the owned types are only forward declared in the header, and deleting them
// needs their full definitions.
TrayStatusItem::~TrayStatusItem() = default;

void TrayStatusItem::setButtonImage(const std::string& symbolName,
                                    const std::string& accessibilityDescription) {
    symbolName_ = symbolName;
    if (!tray_) return;
    tray_->setIcon(iconFor(symbolName, ink_));
    tray_->setToolTip(QString::fromStdString(accessibilityDescription));
}

void TrayStatusItem::setMenu(std::shared_ptr<Menu> menu) {
    menu_ = std::move(menu);
    if (!tray_) return;
    // The icon does not own its menu. It has to let go of the old one before the next line
    // destroys it, or it would point at a dead menu. The old click connection ends along with that
    // menu, which is its context object.
    tray_->setContextMenu(nullptr);
    trayMenu_ = menu_ ? std::make_unique<ModelMenu>(menu_) : nullptr;
    if (!trayMenu_) return;
    tray_->setContextMenu(&trayMenu_->menu());
    // A status item opens its menu on a plain click too.
    QObject::connect(tray_.get(), &QSystemTrayIcon::activated, &trayMenu_->menu(),
                     [menu = trayMenu_.get()](QSystemTrayIcon::ActivationReason reason) {
                         // Trigger is the plain click. Other activation reasons are ignored here,
                         // as the context menu set above covers its own button.
                         if (reason == QSystemTrayIcon::Trigger) menu->popup(QCursor::pos());
                     });
}

void TrayStatusItem::setVisible(bool visible) {
    visible_ = visible;
    if (tray_) tray_->setVisible(visible);
}

}  // namespace rivurazi::desktop
