/*
 * Mirrors a menu model in a QMenu. The actions are made once, at construction, each paired with
 * its item, and later syncs only refresh them. On each opening the model's willOpen runs before
 * sync, so the menu shows what the model has just updated.
 */
#include "platform/desktop/tray_menu.h"

#include <QAction>

namespace rivurazi::desktop {

TrayMenu::TrayMenu(std::shared_ptr<Menu> model) : model_(std::move(model)) {
    build();
    QObject::connect(&menu_, &QMenu::aboutToShow, &menu_, [this] {
        if (model_) model_->willOpen();
        sync();
    });
}

QKeySequence TrayMenu::shortcutFor(const std::string& keyEquivalent) {
    if (keyEquivalent.empty()) return {};
    // Case makes no difference: "q" and "Q" both give Ctrl+Q.
    return QKeySequence(QStringLiteral("Ctrl+") + QString::fromStdString(keyEquivalent).toUpper());
}

void TrayMenu::build() {
    if (!model_) return;
    for (const auto& item : model_->items) {
        QAction* action = item->separator ? menu_.addSeparator() : menu_.addAction(QString());
        if (!item->separator) {
            action->setShortcut(shortcutFor(item->keyEquivalent));
            std::weak_ptr<MenuItem> weak = item;
            QObject::connect(action, &QAction::triggered, &menu_, [weak] {
                // An item without a perform handler ignores the click.
                if (auto i = weak.lock(); i && i->perform) i->perform();
            });
        }
        actions_.emplace_back(action, item);
    }
    sync();
}

void TrayMenu::sync() {
    for (auto& [action, item] : actions_) {
        action->setVisible(!item->hidden);
        if (item->separator) continue;
        action->setText(QString::fromStdString(item->title));
        // An item in any state but on is not checkable either, so it shows no empty check box.
        action->setCheckable(item->state == MenuItem::State::on);
        action->setChecked(item->state == MenuItem::State::on);
    }
}

}  // namespace rivurazi::desktop
