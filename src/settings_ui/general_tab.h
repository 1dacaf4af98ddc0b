#pragma once

#include <QWidget>
#include <memory>

#include "settings_ui/general_tab_model.h"

class QPushButton;

namespace rivurazi::widgets {
class FormRow;
class ToggleSwitch;
}  // namespace rivurazi::widgets

namespace rivurazi::ui {

class VynTooltipFloatingPanelController;

namespace general_texts {
inline constexpr const char* kShowInMenuBar = "Show in menu bar";
inline constexpr const char* kShowInMenuBarDetail = "When hidden, open Rivurazi again to see Settings.";
inline constexpr const char* kLaunchAtLogin = "Launch at login";
inline constexpr const char* kUpdates = "Updates";
inline constexpr const char* kCheckForUpdates = "Check for Updates…";
}  // namespace general_texts

// The General tab: one group of three rows (the menu-bar icon, the login item, the update check)
// rendered from its model. Each row carries its tooltip, shown below it.
class GeneralSettingsTab : public QWidget {
  public:
    GeneralSettingsTab(AppServices& services, std::shared_ptr<VynTooltipFloatingPanelController> panel,
                       QWidget* parent = nullptr);
    ~GeneralSettingsTab() override;

    [[nodiscard]] widgets::FormRow& showInMenuBarRow() const { return *menuBarRow_; }
    [[nodiscard]] widgets::FormRow& launchAtLoginRow() const { return *loginRow_; }
    [[nodiscard]] widgets::FormRow& updatesRow() const { return *updatesRow_; }
    [[nodiscard]] widgets::ToggleSwitch& showInMenuBarSwitch() const { return *menuBarSwitch_; }
    [[nodiscard]] widgets::ToggleSwitch& launchAtLoginSwitch() const { return *loginSwitch_; }
    [[nodiscard]] QPushButton& checkForUpdatesButton() const { return *updateButton_; }

  private:
    void render();

    widgets::FormRow* menuBarRow_ = nullptr;
    widgets::FormRow* loginRow_ = nullptr;
    widgets::FormRow* updatesRow_ = nullptr;
    widgets::ToggleSwitch* menuBarSwitch_ = nullptr;
    widgets::ToggleSwitch* loginSwitch_ = nullptr;
    QPushButton* updateButton_ = nullptr;
    GeneralTabModel model_;
};

}  // namespace rivurazi::ui
