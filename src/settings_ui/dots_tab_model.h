#pragma once

#include <functional>
#include <string>

#include "platform/color.h"
#include "platform/main_loop.h"
#include "settings/dock_style.h"
#include "settings/setting_rows.h"
#include "settings/settings_observer.h"

namespace rivurazi {
class AppSettings;
}

namespace rivurazi::ui {

// Texts of the Dots tab.
namespace dots_texts {
inline constexpr const char* kHeader = "Running-app indicators";
inline constexpr const char* kCustomColoredDots = "Custom colored dots";
inline constexpr const char* kHint = "Turn on custom colored dots to change these options.";
inline constexpr const char* kHideAppleIndicators = "Hide Apple's indicators";
inline constexpr const char* kColor = "Color";
inline constexpr const char* kSize = "Size";
inline constexpr const char* kDistanceToIcon = "Distance to icon";
inline constexpr const char* kShape = "Shape";
inline constexpr const char* kCircle = "Circle";
inline constexpr const char* kPill = "Pill";
inline constexpr const char* kBar = "Bar";
inline constexpr const char* kGlow = "Glow";
inline constexpr const char* kPerAppColors = "Per-app colors";
inline constexpr const char* kEdit = "Edit…";
inline constexpr const char* kPointsSuffix = " pt";
}  // namespace dots_texts

// What the Dots tab shows, read from the store each time (as made, what a fresh domain reads).
struct DotsTabState {
    // The preview: the draft's fill while the style editor has one, else the selected style's.
    Fill fill;
    bool plateEnabled = setting_rows::kEnabled.boolDefault();
    std::string indicatorColorText;  // as stored; the preview draws white when it does not parse
    // Also the preview's dots and the options' enabled state.
    bool indicatorsEnabled = setting_rows::kIndicatorsEnabled.boolDefault();
    bool hintVisible = false;
    bool hideAppleIndicators = setting_rows::kHideAppleIndicators.boolDefault();
    Color color;  // white when the stored text does not parse
    double size = setting_rows::kIndicatorSize.numberDefault();
    std::string sizeLabel;
    double distance = setting_rows::kIndicatorDistanceToIcon.numberDefault();
    std::string distanceLabel;
    IndicatorShape shape = setting_rows::kIndicatorShapeDefault;
    bool glow = setting_rows::kIndicatorGlow.boolDefault();
    bool perAppColorsEditorShown = false;
};

// The Dots tab's rules: what it shows and what each control writes. Writes go through the store
// only; `onChange` runs on a later turn after any announcement of the store, when the values are
// stored (and when the sheet opens or closes).
class DotsTabModel {
  public:
    // The sliders span the settings' own ranges.
    static constexpr double kSizeMin = setting_rows::kIndicatorSize.numberRange().min;
    static constexpr double kSizeMax = setting_rows::kIndicatorSize.numberRange().max;
    static constexpr double kDistanceMin = setting_rows::kIndicatorDistanceToIcon.numberRange().min;
    static constexpr double kDistanceMax = setting_rows::kIndicatorDistanceToIcon.numberRange().max;

    DotsTabModel(AppSettings& settings, MainLoop& mainLoop, std::function<void()> onChange);

    [[nodiscard]] DotsTabState state() const;

    void setIndicatorsEnabled(bool on);
    // The store's hook then asks the coordinator for the one `settingsChange` refresh.
    void setHideAppleIndicators(bool on);
    void setColor(const Color& color);
    void setSize(double points);
    void setDistance(double points);
    void setShape(IndicatorShape shape);
    void setGlow(bool on);
    void showPerAppColorsEditor();
    void perAppColorsEditorClosed();

    // A slider's value label: the value rounded, halves away from zero, and " pt".
    [[nodiscard]] static std::string pointsLabel(double points);

  private:
    AppSettings& settings_;
    std::function<void()> onChange_;
    bool showPerAppColorsEditor_ = false;
    SettingsObserver observer_;
};

}  // namespace rivurazi::ui
