#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/menu.h"
#include "platform/window.h"

class QPainter;
class QWidget;

namespace rivurazi::desktop {

class ModelMenu;

// Where the desktop has no system tray: a thin translucent bar across the top of the primary
// screen, drawn by us, holding status items at its right end, the first added rightmost. An
// item shows its symbol; clicking it opens its menu below it. Hidden items are neither drawn nor
// clickable, and the strip itself is shown only while it holds a visible item. Its window()
// lets the compositor draw it at the main-menu level.
class MenuBarStrip : public std::enable_shared_from_this<MenuBarStrip> {
  public:
    using ItemId = int;
    static constexpr int kHeight = 24;
    static constexpr int kIconSide = 16;
    static constexpr int kEndMargin = 8;
    static constexpr int kItemSpacing = 2;

    [[nodiscard]] static std::shared_ptr<MenuBarStrip> make();
    ~MenuBarStrip();
    MenuBarStrip(const MenuBarStrip&) = delete;
    MenuBarStrip& operator=(const MenuBarStrip&) = delete;

    // `length` in points; a square item (StatusBar::kSquareLength) or any other non-positive
    // length is as wide as the bar is high. Items start visible, as the platform's do.
    ItemId addItem(double length);
    void removeItem(ItemId id);
    void setItemImage(ItemId id, const std::string& symbolName, const std::string& description);
    void setItemVisible(ItemId id, bool visible);
    void setItemMenu(ItemId id, std::shared_ptr<Menu> menu);

    // In the strip's own coordinates; none for a hidden or unknown item.
    [[nodiscard]] std::optional<QRect> itemRect(ItemId id) const;
    [[nodiscard]] ModelMenu* itemMenu(ItemId id) const;
    // Opens the item's menu as a click on it does; false when it is hidden or has no menu.
    bool openItemMenu(ItemId id);

    [[nodiscard]] QWidget& widget() const;
    [[nodiscard]] std::shared_ptr<Window> window() const { return window_; }
    // Draws the strip into `rect` (its whole area), for its own widget and for composites.
    void paint(QPainter& painter, const QRectF& rect) const;

    [[nodiscard]] static QColor barColor();
    [[nodiscard]] static QColor symbolColor();

  private:
    struct Item {
        double length = 0;
        std::string symbolName;
        std::string description;
        bool visible = true;
        std::unique_ptr<ModelMenu> menu;
    };
    class Surface;
    class StripWindow;
    friend class Surface;

    MenuBarStrip();
    void wire();
    void place();
    void changed();
    void pressAt(const QPoint& point);
    [[nodiscard]] std::optional<ItemId> itemAt(const QPoint& point) const;
    [[nodiscard]] QString descriptionAt(const QPoint& point) const;
    [[nodiscard]] std::map<ItemId, QRect> layout(int width) const;

    std::map<ItemId, Item> items_;
    ItemId nextId_ = 1;
    std::optional<ItemId> open_;
    std::unique_ptr<Surface> surface_;
    std::shared_ptr<Window> window_;
};

}  // namespace rivurazi::desktop
