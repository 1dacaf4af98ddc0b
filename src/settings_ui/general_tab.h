#pragma once

#include <QWidget>
#include <memory>

#include "settings_ui/general_tab_model.h"

namespace rivurazi::widgets {
class ToggleSwitch;
}

namespace rivurazi::ui {

class VynTooltipFloatingPanelController;

namespace general_texts {
inline constexpr const char* kShowInMenuBar = "Show in menu bar";
inline constexpr const char* kShowInMenuBarDetail = "When hidden, open Rivurazi again to see Settings.";
inline constexpr const char* kLaunchAtLogin = "Launch at login";
inline constexpr const char* kUpdates = "Updates";
inline constexpr const char* kCheckForUpdates = "Check for Updates…";
}  // namespace general_texts

// The controls' object names.
namespace general_names {
inline constexpr const char* kShowMenuBarIconRow = "showMenuBarIconRow";
inline constexpr const char* kShowMenuBarIconSwitch = "showMenuBarIconSwitch";
inline constexpr const char* kLaunchAtLoginRow = "launchAtLoginRow";
inline constexpr const char* kLaunchAtLoginSwitch = "launchAtLoginSwitch";
inline constexpr const char* kUpdatesRow = "updatesRow";
inline constexpr const char* kCheckForUpdatesButton = "checkForUpdatesButton";
}  // namespace general_names

// The General tab: one group of three rows (the menu-bar icon, the login item, the update check)
// rendered from its model. Each row carries its tooltip, shown below it.
class GeneralSettingsTab : public QWidget {
  public:
    // What the tab needs of the program.
    struct Services {
        GeneralTabModel::Services model;
        // The shared tooltip panel; without one the rows carry no tooltips.
        std::shared_ptr<VynTooltipFloatingPanelController> tooltipPanel;
    };

    explicit GeneralSettingsTab(Services services, QWidget* parent = nullptr);
    ~GeneralSettingsTab() override;

  private:
    void render();

    widgets::ToggleSwitch* menuBarSwitch_ = nullptr;
    widgets::ToggleSwitch* loginSwitch_ = nullptr;
    GeneralTabModel model_;
};

}  // namespace rivurazi::ui
