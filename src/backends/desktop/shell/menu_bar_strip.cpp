/*
 * Draws a menu bar along the top of the primary screen and opens the menus of the status items on
 * it. Item changes go through changed(), which places or hides the surface and repaints it.
 * layout() computes the slots anew from items_ each time, and drawing, hit testing and menu
 * placement all use it, so they agree without stored positions. open_ names the item whose menu is
 * up and is cleared by that menu's close handler. StripWindow offers the same painting to a
 * compositor.
 */
#include "backends/desktop/shell/menu_bar_strip.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

#include "backends/desktop/drawing/painted_window.h"
#include "backends/desktop/drawing/qt_screen_space.h"
#include "backends/desktop/drawing/x11_window_roles.h"
#include "backends/desktop/shell/model_menu.h"
#include "widgets/symbol_icons.h"

namespace rivurazi::desktop {

// The widget on screen, which leaves painting, presses and tooltips to the strip. It refuses focus
// in several ways, so a press on the bar doesn't take the keyboard from the window in use. The
// strip owns it, so the reference to the owner holds for the widget's life.
class MenuBarStrip::Surface final : public QWidget {
  public:
    explicit Surface(MenuBarStrip& owner)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
          owner_(owner) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_X11DoNotAcceptFocus);
        // A panel the window manager neither frames nor lists, and that keeps windows below it.
        X11WindowRoles::assign(*this, X11WindowRoles::Role::topPanel);
        setFocusPolicy(Qt::NoFocus);
        setWindowTitle(QStringLiteral("Menu bar"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        owner_.paint(painter, QRectF(rect()));
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) owner_.pressAt(event->position().toPoint());
    }
    void changeEvent(QEvent* event) override {
        // The colours are read from the palette while painting, so a repaint is enough to follow a
        // change between light and dark.
        if (event->type() == QEvent::PaletteChange) update();
        QWidget::changeEvent(event);
    }
    // An item's accessibility description doubles as its tooltip.
    bool event(QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return QWidget::event(event);
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = owner_.descriptionAt(help->pos());
        // Over a gap or an item without a description, a tip left from a neighbour is taken down.
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }

  private:
    MenuBarStrip& owner_;
};

// The strip as the compositor sees it: a borderless window at the main-menu level that paints
// itself. The strip places and shows itself, so the window's own setters change nothing.
class MenuBarStrip::StripWindow final : public Window, public PaintedWindow {
  public:
    // The strip holds this window by shared pointer, so the way back is weak; a strong one would
    // keep both alive for good. Once the strip is gone, frame() is empty, isVisible() is false and
    // paint() draws nothing.
    explicit StripWindow(std::weak_ptr<const MenuBarStrip> strip) : strip_(std::move(strip)) {
        configuration_.style = WindowStyle::borderless;
        configuration_.level = WindowLevel::of(WindowLevelKey::mainMenu);
        configuration_.opaque = false;
        configuration_.backgroundColor = Color::clear();
        configuration_.hasShadow = false;
        configuration_.canBecomeKey = false;
        configuration_.canBecomeMain = false;
        configuration_.releasedWhenClosed = false;
        configuration_.collectionBehavior =
            CollectionBehavior::canJoinAllSpaces | CollectionBehavior::stationary;
    }

    const WindowConfiguration& configuration() const override { return configuration_; }
    Rect frame() const override {
        auto strip = strip_.lock();
        if (!strip) return {};
        return QtScreenSpace::current().toWindowServer(QRectF(strip->widget().geometry()));
    }
    void setFrame(const Rect&, bool) override {}
    void orderFrontRegardless() override {}
    void orderOut() override {}
    bool isVisible() const override {
        auto strip = strip_.lock();
        return strip && strip->widget().isVisible();
    }
    std::optional<Rect> screenFrame() const override {
        return QtScreenSpace::current().screenHolding(frame());
    }
    std::shared_ptr<Layer> contentLayer() const override { return nullptr; }
    void setContentLayer(std::shared_ptr<Layer>) override {}

    void paint(QPainter& painter, const QRectF& rect) const override {
        if (auto strip = strip_.lock()) strip->paint(painter, rect);
    }

  private:
    std::weak_ptr<const MenuBarStrip> strip_;
    WindowConfiguration configuration_;
};

std::shared_ptr<MenuBarStrip> MenuBarStrip::make() {
    // Construction takes two steps because the window needs a weak pointer to the strip, which
    // exists only once a shared pointer owns it. The constructor is private, hence new instead of
    // make_shared.
    std::shared_ptr<MenuBarStrip> strip(new MenuBarStrip());
    strip->window_ = std::make_shared<StripWindow>(strip);
    strip->wire();
    return strip;
}

MenuBarStrip::MenuBarStrip() : surface_(std::make_unique<Surface>(*this)) {}

// Left to the order of the members, items_ would be destroyed after surface_, as it is declared
// first.
MenuBarStrip::~MenuBarStrip() {
    // The menus go before the surface their closing would repaint.
    items_.clear();
}

void MenuBarStrip::wire() {
    // A former primary screen keeps its connection, but place() looks up the current primary
    // itself, so its signal merely places the bar again. With surface_ as context, the connections
    // end with the surface and the captured this isn't used after it.
    auto follow = [this](QScreen* screen) {
        if (screen) QObject::connect(screen, &QScreen::geometryChanged, surface_.get(), [this] { place(); });
    };
    follow(QGuiApplication::primaryScreen());
    QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, surface_.get(),
                     [this, follow](QScreen* screen) {
                         follow(screen);
                         place();
                     });
    place();
}

QWidget& MenuBarStrip::widget() const {
    return *surface_;
}

// The strip follows the desktop's palette, light or dark, as the platform's menu bar follows its
// appearance: a slightly see-through bar of the window colour, symbols in the text colour.
QColor MenuBarStrip::barColor() {
    QColor bar = QGuiApplication::palette().color(QPalette::Window);
    bar.setAlpha(214);
    return bar;
}

QColor MenuBarStrip::symbolColor() {
    return QGuiApplication::palette().color(QPalette::WindowText);
}

namespace {

QColor inkWithAlpha(int alpha) {
    QColor ink = MenuBarStrip::symbolColor();
    ink.setAlpha(alpha);
    return ink;
}

}  // namespace

MenuBarStrip::ItemId MenuBarStrip::addItem(double length) {
    // Ids start at 1, rise and aren't reused, so a stale id can't reach a newer item, and the
    // order of the map is the order of adding.
    const ItemId id = nextId_++;
    items_[id].length = length;
    changed();
    return id;
}

void MenuBarStrip::removeItem(ItemId id) {
    // Cleared before the erase, so a close handler run by the menu's end finds another value and
    // returns.
    if (open_ == id) open_.reset();
    items_.erase(id);
    changed();
}

void MenuBarStrip::setItemImage(ItemId id, const std::string& symbolName, const std::string& description) {
    auto it = items_.find(id);
    if (it == items_.end()) return;
    it->second.symbolName = symbolName;
    it->second.description = description;
    surface_->setAccessibleName(QString::fromStdString(description));
    changed();
}

void MenuBarStrip::setItemVisible(ItemId id, bool visible) {
    auto it = items_.find(id);
    if (it == items_.end() || it->second.visible == visible) return;
    it->second.visible = visible;
    // Closing an open menu runs its close handler, which clears open_ and with it the highlight.
    if (!visible && it->second.menu) it->second.menu->menu().close();
    changed();
}

void MenuBarStrip::setItemMenu(ItemId id, std::shared_ptr<Menu> menu) {
    auto it = items_.find(id);
    if (it == items_.end()) return;
    if (!menu) {
        it->second.menu.reset();
        return;
    }
    it->second.menu = std::make_unique<ModelMenu>(std::move(menu));
    // The strip owns the menu through its item, so a shared pointer in the handler would be a
    // cycle.
    std::weak_ptr<MenuBarStrip> weak = weak_from_this();
    it->second.menu->setOnClose([weak, id] {
        auto self = weak.lock();
        // By the time this menu closes another item's may be open; its highlight must stay.
        if (!self || self->open_ != id) return;
        self->open_.reset();
        self->surface_->update();
    });
}

// Places visible items from the right end in order of id. On a width of 1000, a first item of
// length 0 is 24 wide and starts at 968 (1000 - 8 - 24); a second of length 30 starts at 936,
// after a gap of 2. Hidden items take no room, and a fractional length is cut to whole pixels.
std::map<MenuBarStrip::ItemId, QRect> MenuBarStrip::layout(int width) const {
    std::map<ItemId, QRect> rects;
    int right = width - kEndMargin;
    for (const auto& [id, item] : items_) {
        if (!item.visible) continue;
        const int w = item.length > 0 ? static_cast<int>(item.length) : kHeight;
        rects[id] = QRect(right - w, 0, w, kHeight);
        right -= w + kItemSpacing;
    }
    return rects;
}

std::optional<QRect> MenuBarStrip::itemRect(ItemId id) const {
    const auto rects = layout(surface_->width());
    auto it = rects.find(id);
    if (it == rects.end()) return std::nullopt;
    return it->second;
}

// The gaps between items and the end margin belong to no item.
std::optional<MenuBarStrip::ItemId> MenuBarStrip::itemAt(const QPoint& point) const {
    for (const auto& [id, rect] : layout(surface_->width()))
        if (rect.contains(point)) return id;
    return std::nullopt;
}

QString MenuBarStrip::descriptionAt(const QPoint& point) const {
    auto id = itemAt(point);
    return id ? QString::fromStdString(items_.at(*id).description) : QString();
}

ModelMenu* MenuBarStrip::itemMenu(ItemId id) const {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second.menu.get();
}

void MenuBarStrip::pressAt(const QPoint& point) {
    if (auto id = itemAt(point)) openItemMenu(*id);
}

bool MenuBarStrip::openItemMenu(ItemId id) {
    auto rect = itemRect(id);
    ModelMenu* menu = itemMenu(id);
    if (!rect || !menu) return false;
    // Set before the popup, so the repaint shows the highlight behind the symbol while the menu is
    // up.
    open_ = id;
    surface_->update();
    // QRect's bottom is its last row, 23 for a bar 24 high, so one more puts the menu right below
    // the bar.
    menu->popup(surface_->mapToGlobal(rect->bottomLeft() + QPoint(0, 1)));
    return true;
}

void MenuBarStrip::changed() {
    place();
    surface_->update();
}

// Safe to repeat at any time, since it works only from the current screen and items. Removing or
// hiding the last visible item hides the bar, and showing one brings it back.
void MenuBarStrip::place() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool anyVisible =
        std::any_of(items_.begin(), items_.end(), [](const auto& e) { return e.second.visible; });
    if (!screen || !anyVisible) {
        surface_->hide();
        return;
    }
    const QRect area = screen->geometry();
    surface_->setGeometry(QRect(area.left(), area.top(), area.width(), kHeight));
    surface_->show();
}

// Lays out by the width of the given area and not of the widget, then shifts the slots to its
// corner, so a composite may draw the bar anywhere.
void MenuBarStrip::paint(QPainter& painter, const QRectF& rect) const {
    painter.save();
    painter.fillRect(rect, barColor());
    painter.setPen(inkWithAlpha(38));
    // The half pixel puts the line in the middle of the bottom row: 23.5 for an area from 0 to 24.
    painter.drawLine(QPointF(rect.left(), rect.bottom() - 0.5), QPointF(rect.right(), rect.bottom() - 0.5));
    painter.setRenderHint(QPainter::Antialiasing);
    // The symbol is asked for at the device's pixel ratio, so it stays sharp on a dense screen.
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (const auto& [id, slot] : layout(static_cast<int>(rect.width()))) {
        const QRectF place = QRectF(slot).translated(rect.topLeft());
        if (open_ == id) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(inkWithAlpha(36));
            painter.drawRoundedRect(place.adjusted(1, 2, -1, -2), 4, 4);
        }
        const QPixmap symbol =
            widgets::SymbolIcons::pixmap(items_.at(id).symbolName, kIconSide, symbolColor(), scale);
        const QPointF at(place.center().x() - kIconSide / 2.0, place.center().y() - kIconSide / 2.0);
        // A slot 25 wide would put a symbol of 16 at 4.5; rounding to whole coordinates keeps its
        // edges from blurring.
        painter.drawPixmap(QPointF(std::round(at.x()), std::round(at.y())), symbol);
    }
    painter.restore();
}

}  // namespace rivurazi::desktop
