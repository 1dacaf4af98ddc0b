#pragma once

#include <QWidget>
#include <functional>
#include <map>

#include "settings_ui/settings_tab.h"

class QToolButton;

namespace rivurazi::ui {

// The settings window's toolbar of tabs: one button per tab, symbol above label, centred; the
// selected one is highlighted. Exactly one tab is selected at any time. Each button's object
// name is its tab's case name.
class SettingsTabBar : public QWidget {
  public:
    static constexpr int kHeight = 58;
    using Selected = std::function<void(SettingsTab)>;

    explicit SettingsTabBar(QWidget* parent = nullptr);

    void setCurrent(SettingsTab tab);
    // Runs when the user picks another tab (not for setCurrent).
    void setOnSelected(Selected selected) { onSelected_ = std::move(selected); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QToolButton* makeButton(SettingsTab tab);

    std::map<SettingsTab, QToolButton*> buttons_;
    SettingsTab current_ = SettingsTab::general;
    Selected onSelected_;
};

}  // namespace rivurazi::ui
