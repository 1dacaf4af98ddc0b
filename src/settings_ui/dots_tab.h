#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "settings_ui/dots_tab_model.h"

class QAbstractButton;
class QLabel;
class QPushButton;

class QDialog;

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

    [[nodiscard]] const DotsTabModel& model() const { return *model_; }
    [[nodiscard]] DockPreview& preview() const { return *preview_; }
    [[nodiscard]] QLabel& hint() const { return *hint_; }
    [[nodiscard]] widgets::ToggleSwitch& dotsSwitch() const { return *dotsSwitch_; }
    [[nodiscard]] widgets::ToggleSwitch& hideAppleSwitch() const { return *hideAppleSwitch_; }
    [[nodiscard]] widgets::ColorWell& colorWell() const { return *colorWell_; }
    [[nodiscard]] VynSliderRow& sizeSlider() const { return *size_; }
    [[nodiscard]] VynSliderRow& distanceSlider() const { return *distance_; }
    [[nodiscard]] QAbstractButton& shapeButton(IndicatorShape shape) const;
    [[nodiscard]] widgets::ToggleSwitch& glowSwitch() const { return *glowSwitch_; }
    [[nodiscard]] QPushButton& editButton() const { return *editButton_; }
    // Rows 4 to 10, the ones that follow the dots switch.
    [[nodiscard]] const std::array<widgets::FormRow*, 7>& optionRows() const { return optionRows_; }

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
    std::array<widgets::FormRow*, 7> optionRows_{};
    QPointer<QDialog> editor_;
};

}  // namespace rivurazi::ui
