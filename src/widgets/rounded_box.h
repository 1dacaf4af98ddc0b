#pragma once

#include <QFrame>
#include <QPalette>
#include <QPixmap>
#include <QRegion>

namespace rivurazi::widgets {

// A panel of the grouped style: a rounded rectangle in the control-background colour with a faint
// edge, holding a group of rows or a block of controls.
class RoundedBox : public QFrame {
  public:
    static constexpr qreal kCornerRadius = 8;

    explicit RoundedBox(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintBox(QPainter& p) const;
    // The box as last drawn, kept while its size, palette and pixel ratio stay: a repaint of a
    // control inside it (a slider being dragged) copies it instead of stroking the whole outline.
    struct Cache {
        QPixmap picture;
        QRegion translucent;  // where the box lets through what lies beneath
        QPalette palette;
        QPalette::ColorGroup group = QPalette::Active;
    };
    const Cache& cache();

    Cache cache_;
};

// A hairline between two rows of a group, inset from the leading edge.
class RowSeparator : public QWidget {
  public:
    explicit RowSeparator(int leadingInset, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int leadingInset_;
};

}  // namespace rivurazi::widgets
