#include "settings_ui/settings_window.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/app_delegate.h"
#include "settings_ui/settings_tab_bar.h"
#include "widgets/qt_text.h"

namespace rivurazi::ui {

using widgets::qtText;

namespace {

int indexOf(SettingsTab tab) {
    return static_cast<int>(tab);
}

}  // namespace

SettingsWindow::SettingsWindow(std::unique_ptr<widgets::WindowHost> host) : HostedWindow(std::move(host)) {
    tabBar_ = new SettingsTabBar();
    setToolbar(tabBar_);
    pages_ = new QStackedWidget(&contentView());
    auto* layout = new QVBoxLayout(&contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    for (SettingsTab tab : kSettingsTabs) pages_->addWidget(makePlaceholder(tab));
    tabBar_->setOnSelected([this](SettingsTab tab) { showTab(tab); });

    // Titled and closable only: the size is fixed from the start, placed or not.
    setContentSize(kSettingsContentSize);
    const Size frame = frameSizeForContentSize(kSettingsContentSize);
    setMinSize(frame);
    setMaxSize(frame);
    showTab(SettingsTab::general);
}

QWidget* SettingsWindow::makePlaceholder(SettingsTab tab) {
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(qtText(settingsTabTitle(tab)), page);
    label->setAlignment(Qt::AlignCenter);
    label->setForegroundRole(QPalette::PlaceholderText);  // nothing here to use yet
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    label->setFont(font);
    layout->addWidget(label);
    return page;
}

void SettingsWindow::select(SettingsTab tab) {
    tabBar_->setCurrent(tab);
    showTab(tab);
}

SettingsTab SettingsWindow::selectedTab() const {
    return tabBar_->current();
}

void SettingsWindow::showTab(SettingsTab tab) {
    pages_->setCurrentIndex(indexOf(tab));
    setTitle(qtText(settingsTabTitle(tab)));
}

void SettingsWindow::setPage(SettingsTab tab, QWidget* page) {
    if (!page) return;
    QWidget* old = pages_->widget(indexOf(tab));
    pages_->insertWidget(indexOf(tab), page);
    pages_->removeWidget(old);
    delete old;
    pages_->setCurrentIndex(indexOf(selectedTab()));
}

QWidget& SettingsWindow::page(SettingsTab tab) const {
    return *pages_->widget(indexOf(tab));
}

}  // namespace rivurazi::ui
