#pragma once

#include <QString>
#include <vector>

#include "settings_ui/settings_page.h"
#include "widgets/window_host.h"

class QStackedWidget;

namespace rivurazi::ui {

class SettingsTabBar;

// The settings window: a toolbar of tabs (General, Background, Dots) over the selected tab's
// page, its content one page's size, titled and closable, not resizable. The selected tab's
// title is the window's title. It is made once and kept, so the tab last selected stays selected.
class SettingsWindow : public widgets::HostedWindow {
  public:
    // One page per tab, in the tabs' order; each page's view is made here.
    SettingsWindow(std::unique_ptr<widgets::WindowHost> host, const std::vector<SettingsPage>& pages);

    void select(SettingsTab tab);

  private:
    void showTab(SettingsTab tab);

    std::vector<SettingsPage> pages_;
    SettingsTabBar* tabBar_ = nullptr;
    QStackedWidget* stack_ = nullptr;
};

}  // namespace rivurazi::ui
