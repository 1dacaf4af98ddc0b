#pragma once

#include <QString>
#include <QWidget>

#include "app/settings_content_size.h"
#include "settings_ui/settings_tab.h"

namespace rivurazi::ui {

// The root of one tab's page: the tab's view in a fixed frame of the window's content size, centred. The
// window makes one per tab and keeps it for its whole life, so a tab's state survives closing and reopening
// the window.
class SettingsView : public QWidget {
  public:
    // Every page's size, and so the settings window's content size.
    static constexpr int kWidth = static_cast<int>(kSettingsContentSize.width);
    static constexpr int kHeight = static_cast<int>(kSettingsContentSize.height);

    // The view owns `content`.
    SettingsView(SettingsTab tab, QWidget* content, QWidget* parent = nullptr);

    // The object name of the view for `tab`: "generalPage", "backgroundPage", "dotsPage".
    [[nodiscard]] static QString pageName(SettingsTab tab);
};

}  // namespace rivurazi::ui
