/*
 * Shows a Menu model as a QMenu, so that the model stays the one source of what the menu holds.
 * Each opening first lets the model prepare itself, then builds the actions anew from its items. A
 * chosen action calls its item's perform, while Ctrl with a key goes through KeyMenu to the
 * model's key equivalents. CheckColumnStyle paints the rows, with room for a check mark and a
 * symbol side by side.
 */
#include "backends/desktop/shell/model_menu.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <optional>

#include "widgets/symbol_icons.h"

namespace rivurazi::desktop {

namespace {

// The key equivalent a key press stands for: letters in lower case, other printable keys as
// their character.
std::optional<std::string> keyEquivalentOf(const QKeyEvent& event) {
    const int key = event.key();
    // Qt gives letter keys as capitals whatever Shift does, so Key_B becomes "b".
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return std::string(1, static_cast<char>('a' + (key - Qt::Key_A)));
    // In this range Qt's key codes equal the ASCII characters. Space, at 0x20, is left out.
    if (key >= 0x21 && key <= 0x7e) return std::string(1, static_cast<char>(key));
    return std::nullopt;
}

// Rows with a check mark keep their symbol too: the mark stands in a narrow column in front of
// the symbols, as on the platform, where the style would draw one in place of the other.
class CheckColumnStyle final : public QProxyStyle {
  public:
    static constexpr int kCheckColumn = 14;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || !item || item->menuItemType == QStyleOptionMenuItem::Separator) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The base style draws the row from a copy without mark and icon, but with the icon column
        // 14 wider, so the text moves right and leaves room for both. They are then painted over
        // it.
        QStyleOptionMenuItem row(*item);
        row.checkType = QStyleOptionMenuItem::NotCheckable;
        row.checked = false;
        row.icon = QIcon();
        row.maxIconWidth += kCheckColumn;
        QProxyStyle::drawControl(element, &row, painter, widget);
        if (item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked)
            drawCheck(*item, *painter);
        drawSymbol(*item, *painter, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        const QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
        // The same 14 pixels that drawControl() adds in front of the text; without them a long
        // title could lose its room.
        return type == CT_MenuItem ? base + QSize(kCheckColumn, 0) : base;
    }

  private:
    static bool isSelected(const QStyleOptionMenuItem& item) { return item.state & State_Selected; }

    static void drawCheck(const QStyleOptionMenuItem& item, QPainter& painter) {
        const QColor color =
            item.palette.color(isSelected(item) ? QPalette::HighlightedText : QPalette::Text);
        // The mark lies from 3 to 12 pixels into the row, inside the column of 14.
        const QRectF box(item.rect.x() + 3, item.rect.center().y() - 4.5, 9, 9);
        QPainterPath mark;
        mark.moveTo(box.left() + 0.5, box.top() + box.height() * 0.55);
        mark.lineTo(box.left() + box.width() * 0.38, box.bottom() - 0.5);
        mark.lineTo(box.right() - 0.5, box.top() + 0.5);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(mark);
        painter.restore();
    }

    void drawSymbol(const QStyleOptionMenuItem& item, QPainter& painter, const QWidget* widget) const {
        if (item.icon.isNull()) return;
        const int side = pixelMetric(PM_SmallIconSize, &item, widget);
        const bool enabled = item.state & State_Enabled;
        const QIcon::Mode mode = !enabled           ? QIcon::Disabled
                                 : isSelected(item) ? QIcon::Active
                                                    : QIcon::Normal;
        // The symbol starts 16 pixels in, behind the check column. In a row 22 high at y 0 the
        // centre is 10, so a symbol of 16 starts at 3 and leaves 3 rows above and below.
        const QRect place(item.rect.x() + kCheckColumn + 2, item.rect.center().y() - side / 2 + 1, side,
                          side);
        item.icon.paint(&painter, place, Qt::AlignCenter, mode, QIcon::Off);
    }
};

}  // namespace

// Handles key equivalents itself, because the actions carry them only as text after a tab and not
// as real shortcuts.
class ModelMenu::KeyMenu final : public QMenu {
  public:
    explicit KeyMenu(ModelMenu& owner) : owner_(owner) { setStyle(&style_); }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Dropping the keypad flag lets Ctrl with a keypad digit count as plain Ctrl. The
        // comparison is exact, so Ctrl+Shift goes on to QMenu.
        const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (isVisible() && modifiers == Qt::ControlModifier) {
            if (auto key = keyEquivalentOf(*event); key && answers(*key)) {
                // Closed first, as a chosen item closes it, so what the item opens is not behind it.
                close();
                owner_.model_->performKeyEquivalent(*key);
                return;
            }
        }
        QMenu::keyPressEvent(event);
    }

  private:
    // Asked before the menu is closed, so a key that no visible item with an action takes leaves
    // it open and falls through to QMenu.
    bool answers(const std::string& key) const {
        for (const auto& item : owner_.model_->items)
            if (!item->separator && !item->hidden && item->keyEquivalent == key && item->perform) return true;
        return false;
    }

    ModelMenu& owner_;
    // QWidget::setStyle doesn't take ownership, so the menu keeps the style itself.
    CheckColumnStyle style_;
};

// A null model is replaced by an empty one, so the other methods can use model_ unchecked. The
// first rebuild() fills the menu before it is ever shown, without willOpen().
ModelMenu::ModelMenu(std::shared_ptr<Menu> model)
    : model_(model ? std::move(model) : std::make_shared<Menu>()), menu_(std::make_unique<KeyMenu>(*this)) {
    // Populating on aboutToShow is what makes a tray's menu follow the model too.
    QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this] {
        // Must come before rebuild(), so that items the model changes here are in the menu being
        // opened.
        model_->willOpen();
        rebuild();
    });
    rebuild();
}

ModelMenu::~ModelMenu() = default;

QMenu& ModelMenu::menu() const {
    return *menu_;
}

QString ModelMenu::shortcutText(const std::string& keyEquivalent) {
    if (keyEquivalent.empty()) return {};
    // "q" becomes "Ctrl+Q", written the way the system writes shortcuts.
    const QKeySequence sequence =
        QKeySequence::fromString(QStringLiteral("Ctrl+") + QString::fromStdString(keyEquivalent).toUpper());
    return sequence.toString(QKeySequence::NativeText);
}

void ModelMenu::rebuild() {
    menu_->clear();
    const QPalette palette = menu_->palette();
    const widgets::SymbolIcons::Colors colors{
        palette.color(QPalette::Text), palette.color(QPalette::HighlightedText), {}, {}};
    for (const auto& item : model_->items) {
        // Hidden items get no action at all, so a change to the flag shows at the next rebuild.
        if (item->hidden) continue;
        if (item->separator) {
            menu_->addSeparator();
            continue;
        }
        QString text = QString::fromStdString(item->title);
        // A tab puts the shortcut in the menu's shortcut column; the key itself is handled above.
        if (!item->keyEquivalent.empty()) text += QLatin1Char('\t') + shortcutText(item->keyEquivalent);
        QAction* action = menu_->addAction(text);
        if (!item->symbolName.empty()) action->setIcon(widgets::SymbolIcons::icon(item->symbolName, colors));
        const bool on = item->state == MenuItem::State::on;
        // Only a row that is on is checkable, so the others show no empty box; the fixed check
        // column keeps their titles in line.
        action->setCheckable(on);
        action->setChecked(on);
        // The lambda keeps its own copy of item, as the loop's reference doesn't last until the
        // click.
        QObject::connect(action, &QAction::triggered, menu_.get(), [item] {
            if (item->perform) item->perform();
        });
    }
}

void ModelMenu::popup(const QPoint& globalPos) {
    // Returns at once while the menu stays up; its closing is told through setOnClose().
    menu_->popup(globalPos);
}

bool ModelMenu::isOpen() const {
    return menu_->isVisible();
}

void ModelMenu::setOnClose(std::function<void()> onClose) {
    // Each call adds a handler and replaces none, so a second one would run beside the first.
    QObject::connect(menu_.get(), &QMenu::aboutToHide, menu_.get(), [onClose = std::move(onClose)] {
        if (onClose) onClose();
    });
}

}  // namespace rivurazi::desktop
