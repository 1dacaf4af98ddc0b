#pragma once

#include <QLabel>

namespace rivurazi::widgets {

// A line of secondary text (an explanation, a hint): fainter than the text, but still legible
// on the row's surface in either palette. Plain text only.
class SecondaryLabel : public QLabel {
  public:
    explicit SecondaryLabel(const QString& text = {}, QWidget* parent = nullptr);

    // The colour it draws in, for the surface it sits on.
    [[nodiscard]] QColor ink() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace rivurazi::widgets
