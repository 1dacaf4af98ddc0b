#pragma once

#include "settings_ui/background_tab_model.h"
#include "settings_ui/tile_button.h"

namespace rivurazi::ui {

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

}  // namespace rivurazi::ui
