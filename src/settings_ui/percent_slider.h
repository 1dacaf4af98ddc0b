#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;

namespace rivurazi::ui {

class VynSliderRow;
class VynTooltipFloatingPanelController;

// Edits a fraction from 0 to 1 with a slider, shown as a whole percentage: a read-only label
// ("35%") or, when editable, a small number field in the user's locale followed by "%". A number
// typed outside 0–100 is clamped, anything else is ignored. The row's tooltip hides while the
// slider is dragged:
//
//     auto* opacity = new PercentSlider(panel, {.editable = false, .tooltip = tooltips::kOpacity});
//     opacity->setValueChanged([editor](double v) { editor->setOpacity(v); });
//     opacity->setValue(draft.opacity);   // from the model, on every change
class PercentSlider : public QWidget {
  public:
    struct Options {
        bool editable = false;
        std::optional<std::string> tooltip;
    };
    static constexpr int kLabelWidth = 44;
    static constexpr int kFieldWidth = 36;
    // The read-only label's object name.
    static constexpr const char* kPercentName = "percent";

    PercentSlider(std::shared_ptr<VynTooltipFloatingPanelController> panel, Options options,
                  QWidget* parent = nullptr);

    // The whole percentage shown for `value`, halves away from zero.
    [[nodiscard]] static long long percentage(double value);
    // The fraction a committed number stands for.
    [[nodiscard]] static double fractionForPercent(double percent);

    // Shows `value` without reporting it back.
    void setValue(double value);
    [[nodiscard]] double value() const { return value_; }
    // Called with the new fraction on every slider move and every committed number.
    void setValueChanged(std::function<void(double)> changed) { valueChanged_ = std::move(changed); }

    [[nodiscard]] VynSliderRow& row() const { return *row_; }
    // Null when read-only.
    [[nodiscard]] QLineEdit* numberField() const { return field_; }

  private:
    void showPercentage();
    void commitField();
    void report(double value);

    VynSliderRow* row_ = nullptr;
    QLabel* label_ = nullptr;
    QLineEdit* field_ = nullptr;
    double value_ = 0;
    std::function<void(double)> valueChanged_;
};

}  // namespace rivurazi::ui
