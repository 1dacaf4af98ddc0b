#pragma once

#include <QFrame>

namespace rivurazi::widgets {

// A panel of the grouped style: a rounded rectangle in the control-background colour with a faint
// edge, holding a group of rows or a block of controls.
class RoundedBox : public QFrame {
  public:
    static constexpr qreal kCornerRadius = 8;

    explicit RoundedBox(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A hairline between two rows of a group, inset from the leading edge.
class RowSeparator : public QWidget {
  public:
    explicit RowSeparator(int leadingInset = 10, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int leadingInset_;
};

}  // namespace rivurazi::widgets
