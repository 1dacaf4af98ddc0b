#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "platform/color.h"
#include "settings_ui/per_app_colors_editor_model.h"

class QLabel;
class QToolButton;

namespace rivurazi::widgets {
class ColorWell;
}

namespace rivurazi::ui {

// One override of the per-app colours sheet: icon, name over bundle identifier, colour well and
// Remove. Displays an entry; reports a picked colour and a press of Remove. Its labels carry the
// object names below.
class PerAppColorsEditorRow : public QWidget {
  public:
    static constexpr int kHeight = 31;
    static constexpr int kIconSide = 20;
    static constexpr int kWellWidth = 28;
    static constexpr const char* kIconName = "appIcon";
    static constexpr const char* kAppName = "appName";
    static constexpr const char* kBundleIdName = "bundleIdLabel";

    explicit PerAppColorsEditorRow(QWidget* parent = nullptr);

    void display(const PerAppColorEntry& entry);
    void setOnPicked(std::function<void(const Color&)> picked) { onPicked_ = std::move(picked); }
    void setOnRemove(std::function<void()> remove) { onRemove_ = std::move(remove); }

    [[nodiscard]] const std::string& bundleIdentifier() const { return bundleIdentifier_; }
    [[nodiscard]] widgets::ColorWell& colorWell() const { return *well_; }
    [[nodiscard]] QToolButton& removeButton() const { return *remove_; }

  private:
    std::string bundleIdentifier_;
    QLabel* icon_;
    QLabel* name_;
    QLabel* bundleId_;
    widgets::ColorWell* well_;
    QToolButton* remove_;
    std::function<void(const Color&)> onPicked_;
    std::function<void()> onRemove_;
};

}  // namespace rivurazi::ui
