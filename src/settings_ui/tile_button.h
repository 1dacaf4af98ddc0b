#pragma once

#include <QAbstractButton>
#include <QPainterPath>

namespace rivurazi::ui {

// A tile of the style grid: a plain button as wide as its grid cell, clickable all over. Every
// tile has the same size, so the grid's columns share the width equally. Tab reaches it, Space
// (or Return) presses it; the grid draws its focus ring.
class TileButton : public QAbstractButton {
  public:
    static constexpr int kPadding = 5;
    static constexpr int kSpacing = 4;
    static constexpr int kSwatchHeight = 34;
    static constexpr int kCornerRadius = 8;

    explicit TileButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The caption font: smaller than the window's.
    [[nodiscard]] QFont captionFont() const;
    [[nodiscard]] QRectF swatchRect() const;
    [[nodiscard]] QRectF captionRect() const;
    // The secondary text colour at `opacity`.
    [[nodiscard]] QColor secondary(double opacity = 1) const;
    [[nodiscard]] static QPainterPath roundedPath(const QRectF& rect, double radius);
};

}  // namespace rivurazi::ui
