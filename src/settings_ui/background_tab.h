#pragma once

#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "settings_ui/background_tab_model.h"

class QPushButton;

namespace rivurazi {
class AppSettings;
class MainLoop;
}  // namespace rivurazi

namespace rivurazi::widgets {
class FormRow;
}

namespace rivurazi::ui {

class DockPreview;
class VynTooltipFloatingPanelController;
class StyleTile;
class TileButton;

// The controls' object names.
namespace background_names {
inline constexpr const char* kStyleMenu = "styleMenu";
inline constexpr const char* kPreview = "backgroundPreview";
inline constexpr const char* kStyleGrid = "styleGrid";
inline constexpr const char* kChoiceRow = "choiceRow";
inline constexpr const char* kEditStyleButton = "editStyleButton";
}  // namespace background_names

// The style grid: five equal columns 8 apart, rows 8 apart, in a box 112 high with the tiles at
// its top. Rows that do not fit scroll inside the box, the tiles keeping their size; a tile that
// takes the keyboard focus is scrolled into view, and the grid draws its focus ring around it.
class StyleTileGrid : public QScrollArea {
  public:
    static constexpr int kColumns = 5;
    static constexpr int kSpacing = 8;
    static constexpr int kMinColumnWidth = 10;
    static constexpr int kVerticalPadding = 4;
    // Room beside the outer columns for the focus ring.
    static constexpr int kSidePadding = 4;
    static constexpr int kBoxHeight = 112;

    explicit StyleTileGrid(QWidget* parent = nullptr);

    // The grid owns the tiles; earlier ones are deleted once control returns to the event loop.
    void setTiles(const std::vector<TileButton*>& tiles);
    [[nodiscard]] const std::vector<TileButton*>& tiles() const { return tiles_; }
    // The widget the tiles sit on, as tall as their rows (at least the box).
    [[nodiscard]] QWidget& canvas() const { return *widget(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<TileButton*> tiles_;
};

// The Background tab: a preview of the current choice over the "Style" group with the tile grid
// and a row naming the choice, with its hint and the "Edit Style…" button. Renders its model;
// opens the style editor sheet for the requests its tiles, menu and button make.
class BackgroundSettingsTab : public QWidget {
  public:
    // What the tab needs of the program.
    struct Services {
        AppSettings& settings;
        MainLoop& mainLoop;
        // The shared tooltip panel; without one the controls carry no tooltips.
        std::shared_ptr<VynTooltipFloatingPanelController> tooltipPanel;
        // Opens the style editor sheet on `host`'s window; `closed` runs once it has closed.
        std::function<void(QWidget& host, const StyleEditorRequest& request, std::function<void()> closed)>
            presentStyleEditor;
    };

    explicit BackgroundSettingsTab(Services services, QWidget* parent = nullptr);
    ~BackgroundSettingsTab() override;

  private:
    void render();
    void rebuildTiles(const std::vector<StyleTileItem>& items);
    void showStyleMenu(const StyleTile& tile, const QPoint& at);
    void openEditor(StyleEditorRequest request);

    Services services_;
    DockPreview* preview_ = nullptr;
    StyleTileGrid* grid_ = nullptr;
    widgets::FormRow* choiceRow_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPointer<QMenu> menu_;
    std::vector<StyleTileItem> shownItems_;
    std::unique_ptr<BackgroundTabModel> model_;
};

}  // namespace rivurazi::ui
