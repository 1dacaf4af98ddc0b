#pragma once

#include <QString>

#include "settings_ui/settings_tab.h"
#include "widgets/window_host.h"

class QStackedWidget;

namespace rivurazi::ui {

class SettingsTabBar;

// The settings window: a toolbar of tabs (General, Background, Dots) over the selected tab's
// page, content 440 × 480, titled and closable, not resizable. The selected tab's title is the
// window's title. It is made once and kept, so the tab last selected stays selected.
class SettingsWindow : public widgets::HostedWindow {
  public:
    explicit SettingsWindow(std::unique_ptr<widgets::WindowHost> host);

    void select(SettingsTab tab);
    [[nodiscard]] SettingsTab selectedTab() const;

    // Puts a tab's view in place of its page; the window owns it. Until then a tab shows a
    // placeholder with its title.
    void setPage(SettingsTab tab, QWidget* page);
    [[nodiscard]] QWidget& page(SettingsTab tab) const;
    [[nodiscard]] SettingsTabBar& tabBar() const { return *tabBar_; }

  private:
    static QWidget* makePlaceholder(SettingsTab tab);
    void showTab(SettingsTab tab);

    SettingsTabBar* tabBar_ = nullptr;
    QStackedWidget* pages_ = nullptr;
};

}  // namespace rivurazi::ui
