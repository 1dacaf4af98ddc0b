#pragma once

#include "settings_ui/tile_button.h"

namespace rivurazi::ui {

// The dashed "New" tile that starts a new style.
class AddTile : public TileButton {
  public:
    explicit AddTile(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace rivurazi::ui
