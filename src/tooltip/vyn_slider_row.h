#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QSlider;

namespace rivurazi::ui {

class VynTooltipFloatingPanelController;
class VynTooltipModifier;

// A continuous slider with a fixed-width value label on its right, the whole row carrying a
// tooltip that hides when the slider is pressed and stays hidden while it is dragged:
//
//     auto* row = new VynSliderRow(panel, tooltips::kDotSize, {kSizeMin, kSizeMax});
//     row->setValueChanged([model](double v) { model->setSize(v); });
//     row->setValue(size);  row->setValueLabel("5 pt");   // from the model, on every change
//
// The caller formats the label and keeps it up to date. An empty tooltip gives a plain row.
class VynSliderRow : public QWidget {
  public:
    struct Range {
        double min = 0;
        double max = 1;
    };
    static constexpr int kValueLabelWidth = 36;
    static constexpr const char* kValueLabelName = "valueLabel";

    VynSliderRow(std::shared_ptr<VynTooltipFloatingPanelController> panel, const std::string& tooltip,
                 Range range, QWidget* parent = nullptr);
    // The same row with the caller's widget in place of the value label (which is then absent).
    VynSliderRow(std::shared_ptr<VynTooltipFloatingPanelController> panel, const std::string& tooltip,
                 Range range, QWidget* trailing, QWidget* parent);

    // Shows `value` (clamped to the range) without reporting it back.
    void setValue(double value);
    [[nodiscard]] double value() const;
    void setValueLabel(const QString& text);  // with the standard label only
    // Called with the new value on every move the user makes, while dragging too.
    void setValueChanged(std::function<void(double)> changed) { valueChanged_ = std::move(changed); }

    [[nodiscard]] bool isDragging() const { return isDragging_; }
    [[nodiscard]] QSlider& slider() const { return *slider_; }

  private:
    void setDragging(bool dragging);

    Range range_;
    QSlider* slider_;
    QLabel* label_ = nullptr;
    VynTooltipModifier* tooltip_ = nullptr;
    std::function<void(double)> valueChanged_;
    bool isDragging_ = false;
};

}  // namespace rivurazi::ui
