#include "settings_ui/settings_tab_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

#include "widgets/qt_text.h"
#include "widgets/symbol_icons.h"

namespace rivurazi::ui {

using widgets::qtText;

namespace {

constexpr int kIconSide = 22;
constexpr int kButtonWidth = 72;

}  // namespace

SettingsTabBar::SettingsTabBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(2);
    layout->addStretch(1);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (SettingsTab tab : kSettingsTabs) {
        QToolButton* button = makeButton(tab);
        group->addButton(button);
        layout->addWidget(button);
        buttons_[tab] = button;
    }
    layout->addStretch(1);
    setCurrent(SettingsTab::general);
}

QToolButton* SettingsTabBar::makeButton(SettingsTab tab) {
    auto* button = new QToolButton(this);
    button->setText(qtText(settingsTabTitle(tab)));
    button->setObjectName(qtText(caseName(tab)));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(kIconSide, kIconSide));
    button->setMinimumWidth(kButtonWidth);
    const QColor text = palette().color(QPalette::WindowText);
    const QColor accent = palette().color(QPalette::Highlight);
    button->setIcon(widgets::SymbolIcons::icon(settingsTabSymbol(tab), {text, text, accent, {}}));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 6px; padding: 3px 4px; }"
                                         "QToolButton:hover { background: rgba(0, 0, 0, 14); }"
                                         "QToolButton:checked { background: rgba(0, 0, 0, 26); color: %1; }")
                              .arg(accent.name()));
    QObject::connect(button, &QToolButton::clicked, this, [this, tab] {
        const bool changed = tab != current_;
        setCurrent(tab);
        if (changed && onSelected_) onSelected_(tab);
    });
    return button;
}

void SettingsTabBar::setCurrent(SettingsTab tab) {
    current_ = tab;
    // The group is exclusive: checking one unchecks the others.
    if (QToolButton* b = button(tab)) b->setChecked(true);
}

QToolButton* SettingsTabBar::button(SettingsTab tab) const {
    auto it = buttons_.find(tab);
    return it == buttons_.end() ? nullptr : it->second;
}

void SettingsTabBar::paintEvent(QPaintEvent*) {
    // A toolbar a shade darker than the page, with a hairline where the page begins.
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window).darker(104));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

}  // namespace rivurazi::ui
