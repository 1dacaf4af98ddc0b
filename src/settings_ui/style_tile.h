#pragma once

#include <QAbstractButton>

#include "settings_ui/background_tab_model.h"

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
};

// A style to pick, or "Off": a swatch of the style's fill (or a crossed circle for no fill) over
// its name, cut with an ellipsis when too long. The accent border marks the selected one; it is
// reported as checked to accessibility, while a click itself changes nothing until the store says
// so.
class StyleTile : public TileButton {
  public:
    explicit StyleTile(StyleTileItem item, QWidget* parent = nullptr);

    void setItem(StyleTileItem item);
    [[nodiscard]] const StyleTileItem& item() const { return item_; }
    // The name as drawn, elided to the tile's width.
    [[nodiscard]] QString shownName() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

  private:
    void showItem();

    StyleTileItem item_;
};

// The dashed "New" tile that starts a new style.
class AddTile : public TileButton {
  public:
    explicit AddTile(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace rivurazi::ui
