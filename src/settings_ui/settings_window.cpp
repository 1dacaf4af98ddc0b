/*
 * Builds the settings window from a list of pages, with a tab bar as its toolbar and a stack
 * holding one view per page. A pick in the bar and a call to select both end in showTab, which
 * switches the stack and the title.
 */
#include "settings_ui/settings_window.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/settings_content_size.h"
#include "settings_ui/settings_tab_bar.h"
#include "settings_ui/settings_view.h"
#include "widgets/qt_text.h"

namespace rivurazi::ui {

using widgets::qtText;

SettingsWindow::SettingsWindow(std::unique_ptr<widgets::WindowHost> host,
                               const std::vector<SettingsPage>& pages)
    : HostedWindow(std::move(host)), pages_(pages) {
    tabBar_ = new SettingsTabBar();
    setToolbar(tabBar_);
    stack_ = new QStackedWidget(&contentView());
    auto* layout = new QVBoxLayout(&contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    // Views enter the stack in the order of pages_, so an index into one is valid for the other;
    // showTab relies on this.
    for (const SettingsPage& page : pages_) stack_->addWidget(new SettingsView(page.tab, page.makeView()));
    tabBar_->setOnSelected([this](SettingsTab tab) { showTab(tab); });

    // Titled and closable only: the size is fixed from the start, placed or not.
    setContentSize(kSettingsContentSize);
    const Size frame = frameSizeForContentSize(kSettingsContentSize);
    setMinSize(frame);
    setMaxSize(frame);
    showTab(SettingsTab::general);
}

void SettingsWindow::select(SettingsTab tab) {
    // setCurrent only marks the button and runs no callback, so the page has to be switched
    // separately.
    tabBar_->setCurrent(tab);
    showTab(tab);
}

void SettingsWindow::showTab(SettingsTab tab) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        // A tab without a page leaves the stack and the title as they were.
        if (pages_[i].tab != tab) continue;
        stack_->setCurrentIndex(static_cast<int>(i));
        setTitle(qtText(pages_[i].title()));
    }
}

}  // namespace rivurazi::ui
