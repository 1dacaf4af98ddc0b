#pragma once

#include <QWidget>
#include <functional>
#include <string_view>

#include "settings_ui/settings_tab.h"

namespace rivurazi::ui {

// One page of the settings window: the tab it sits under, which gives its title and symbol, and
// the making of its view, called once when the window is made. The window owns the view.
struct SettingsPage {
    SettingsTab tab;
    std::function<QWidget*()> makeView;

    [[nodiscard]] std::string_view title() const { return settingsTabTitle(tab); }
    [[nodiscard]] std::string_view symbol() const { return settingsTabSymbol(tab); }
};

}  // namespace rivurazi::ui
