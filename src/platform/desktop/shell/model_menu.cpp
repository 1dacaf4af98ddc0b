/*
 * Shows a `Menu` model as a Qt menu. Whenever the menu is about to show, the model gets `willOpen`
 * and the actions are built again from its items, so changes to the model appear at the next
 * opening. A chosen action calls its item's `perform`, while Ctrl with a key goes through the
 * model's own key equivalents; the shortcuts shown beside items are text only.
 */
#include "platform/desktop/shell/model_menu.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <optional>

#include "platform/desktop/shell/symbol_icons.h"

namespace rivurazi::desktop {

namespace {

// The key equivalent a key press stands for: letters in lower case, other printable keys as
// their character.
std::optional<std::string> keyEquivalentOf(const QKeyEvent& event) {
    // Qt gives letters one key code whatever the case, so Ctrl+C arrives as `Key_C` and becomes
    // "c".
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return std::string(1, static_cast<char>('a' + (key - Qt::Key_A)));
    // In this range Qt's key codes equal ASCII. Space, at 0x20, and keys such as the arrows fall
    // outside it and give nothing.
    if (key >= 0x21 && key <= 0x7e) return std::string(1, static_cast<char>(key));
    return std::nullopt;
}

}  // namespace

class ModelMenu::KeyMenu final : public QMenu {
  public:
    explicit KeyMenu(ModelMenu& owner) : owner_(owner) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The keypad flag is dropped so that Ctrl with a keypad digit counts as Ctrl alone. With
        // Shift or Alt held as well, the press goes on to QMenu.
        const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::ControlModifier) {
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
    // Looks before the menu is closed, so a key that no visible item with an action answers keeps
    // its usual effect in QMenu and leaves the menu open.
    bool answers(const std::string& key) const {
        for (const auto& item : owner_.model_->items)
            if (!item->separator && !item->hidden && item->keyEquivalent == key && item->perform) return true;
        return false;
    }

    ModelMenu& owner_;
};

// A null model is replaced by an empty one, because the other methods use `model_` without a
// check.
ModelMenu::ModelMenu(std::shared_ptr<Menu> model)
    : model_(model ? std::move(model) : std::make_shared<Menu>()), menu_(std::make_unique<KeyMenu>(*this)) {
    // Populating on aboutToShow is what makes a tray's menu follow the model too.
    QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this] {
        // Comes before the rebuild, so whatever the model changes in answer is already in the menu
        // that opens.
        model_->willOpen();
        rebuild();
    });
    // Fills the menu at once, without `willOpen`, so it has its actions before it is first shown.
    rebuild();
}

ModelMenu::~ModelMenu() = default;

QMenu& ModelMenu::menu() const {
    return *menu_;
}

// For display only: "k" becomes Ctrl+K, written the way the platform writes shortcuts.
QString ModelMenu::shortcutText(const std::string& keyEquivalent) {
    if (keyEquivalent.empty()) return {};
    const QKeySequence sequence =
        QKeySequence::fromString(QStringLiteral("Ctrl+") + QString::fromStdString(keyEquivalent).toUpper());
    return sequence.toString(QKeySequence::NativeText);
}

void ModelMenu::rebuild() {
    menu_->clear();
    const QPalette palette = menu_->palette();
    const SymbolIcons::Colors colors{
        palette.color(QPalette::Text), palette.color(QPalette::HighlightedText), {}, {}};
    for (const auto& item : model_->items) {
        if (item->hidden) continue;
        if (item->separator) {
            menu_->addSeparator();
            continue;
        }
        QString text = QString::fromStdString(item->title);
        // A tab puts the shortcut in the menu's shortcut column; the key itself is handled above.
        if (!item->keyEquivalent.empty()) text += QLatin1Char('\t') + shortcutText(item->keyEquivalent);
        QAction* action = menu_->addAction(text);
        if (!item->symbolName.empty()) action->setIcon(SymbolIcons::icon(item->symbolName, colors));
        const bool on = item->state == MenuItem::State::on;
        // Checkable only while on, so an item that is off does not show an empty check box.
        action->setCheckable(on);
        action->setChecked(on);
        // `perform` is looked up when the item is chosen, not when the menu is built.
        QObject::connect(action, &QAction::triggered, menu_.get(), [item] {
            if (item->perform) item->perform();
        });
    }
}

void ModelMenu::popup(const QPoint& globalPos) {
    menu_->popup(globalPos);
}

bool ModelMenu::isOpen() const {
    return menu_->isVisible();
}

// Runs each time the menu hides, whether an item was chosen or the menu was dismissed.
void ModelMenu::setOnClose(std::function<void()> onClose) {
    QObject::connect(menu_.get(), &QMenu::aboutToHide, menu_.get(), [onClose = std::move(onClose)] {
        if (onClose) onClose();
    });
}

}  // namespace rivurazi::desktop
