/*
 * Declares a percent control holding a fraction, with either a typed field or a label beside its
 * slider, and a fixed-height preview that repaints whenever its fill is replaced.
 */
#pragma once

#include <QWidget>
#include <functional>

#include "settings/dock_style.h"

class QLabel;
class QLineEdit;
class QSlider;

namespace rivurazi::ui {

// Plain stand-ins for the shared percent slider and Dock preview until those are in the tree.
class StyleEditorPercentSlider : public QWidget {
  public:
    StyleEditorPercentSlider(bool editable, QWidget* parent = nullptr);
    void setValue(double value);
    [[nodiscard]] double value() const { return value_; }
    // Replaces the earlier callback; it hears user edits, not `setValue`.
    void setValueChanged(std::function<void(double)> changed) { changed_ = std::move(changed); }
    [[nodiscard]] QSlider& slider() const { return *slider_; }
    // Null unless built editable, when `percentLabel` is null instead.
    [[nodiscard]] QLineEdit* numberField() const { return field_; }
    [[nodiscard]] QLabel* percentLabel() const { return label_; }

  private:
    // Hides `QWidget::show`: it only refreshes the text and doesn't change visibility.
    void show();
    QSlider* slider_ = nullptr;
    QLineEdit* field_ = nullptr;
    QLabel* label_ = nullptr;
    double value_ = 0;
    std::function<void(double)> changed_;
};

class StyleEditorPreview : public QWidget {
  public:
    explicit StyleEditorPreview(QWidget* parent = nullptr);
    void setFill(const Fill& fill);
    [[nodiscard]] QSize sizeHint() const override { return {420, 124}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Fill fill_;
};

}  // namespace rivurazi::ui
