#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "settings_ui/dots_tab_model.h"
#include "settings_ui/per_app_indicator_colors_editor.h"

class QDialog;
class QLabel;
class QPushButton;

namespace rivurazi {
class AppSettings;
class MainLoop;
}  // namespace rivurazi

namespace rivurazi::widgets {
class ColorWell;
class FormRow;
class SegmentedControl;
class ToggleSwitch;
}  // namespace rivurazi::widgets

namespace rivurazi::ui {

class DockPreview;
class VynSliderRow;
class VynTooltipFloatingPanelController;

// The controls' object names; the option rows' in the order they show.
namespace dots_names {
inline constexpr const char* kPreview = "dotsPreview";
inline constexpr const char* kHint = "dotsHint";
inline constexpr const char* kDotsSwitch = "customDotsSwitch";
inline constexpr const char* kHideAppleSwitch = "hideAppleIndicatorsSwitch";
inline constexpr const char* kColorWell = "dotColorWell";
inline constexpr const char* kSizeSlider = "dotSizeSlider";
inline constexpr const char* kDistanceSlider = "dotDistanceSlider";
inline constexpr const char* kShapePicker = "dotShapePicker";
inline constexpr const char* kGlowSwitch = "glowSwitch";
inline constexpr const char* kEditButton = "perAppColorsButton";
inline constexpr std::array<const char*, 7> kOptionRows = {
    "hideAppleIndicatorsRow", "dotColorRow", "dotSizeRow", "dotDistanceRow", "dotShapeRow", "glowRow",
    "perAppColorsRow",
};
}  // namespace dots_names

// The Dots tab: a small preview of the dots, the switch for custom dots and, enabled only while
// they are on, their colour, size, distance, shape, glow and the per-app colours sheet. It
// renders `DotsTabModel` and hands each edit to it.
class DotsSettingsTab : public QWidget {
  public:
    static constexpr int kMinimumRowHeight = 29;

    // What the tab needs of the program.
    struct Services {
        AppSettings& settings;
        MainLoop& mainLoop;
        // The shared tooltip panel; without one the controls carry no tooltips.
        std::shared_ptr<VynTooltipFloatingPanelController> tooltipPanel;
        // Makes the per-app colours sheet on `parent`'s window, not yet shown.
        std::function<QDialog*(QWidget& parent)> makePerAppColorsEditor;
    };

    explicit DotsSettingsTab(Services services, QWidget* parent = nullptr);
    ~DotsSettingsTab() override;

  private:
    void build();
    QWidget* makeShapePicker();
    void render();
    void presentPerAppColorsEditor();

    Services services_;
    std::unique_ptr<DotsTabModel> model_;
    DockPreview* preview_ = nullptr;
    QLabel* hint_ = nullptr;
    widgets::ToggleSwitch* dotsSwitch_ = nullptr;
    widgets::ToggleSwitch* hideAppleSwitch_ = nullptr;
    widgets::ColorWell* colorWell_ = nullptr;
    VynSliderRow* size_ = nullptr;
    VynSliderRow* distance_ = nullptr;
    widgets::SegmentedControl* shapes_ = nullptr;
    widgets::ToggleSwitch* glowSwitch_ = nullptr;
    QPushButton* editButton_ = nullptr;
    // Rows 4 to 10, the ones that follow the dots switch.
    std::array<widgets::FormRow*, 7> optionRows_{};
    QPointer<QDialog> editor_;
};

}  // namespace rivurazi::ui
