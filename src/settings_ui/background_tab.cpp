/*
 * Builds the tab's widgets once and then keeps them in step with the model through render().
 * Clicks on the tiles, menu and button go to the model or to openEditor rather than changing the
 * widgets; the model's callback later runs render(), which either refreshes the existing tiles or
 * has rebuildTiles make new ones. StyleTileGrid takes those over and watches their focus, while
 * its canvas places them and paints the focus ring. The widgets must exist before the model is
 * created, and the model goes first on destruction.
 */
#include "settings_ui/background_tab.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "settings/app_settings.h"
#include "settings_ui/add_tile.h"
#include "settings_ui/dock_preview.h"
#include "settings_ui/style_editor_sheet.h"
#include "settings_ui/style_tile.h"
#include "tooltip/vyn_tooltip_modifier.h"
#include "tooltip/vyn_tooltip_texts.h"
#include "widgets/contrast.h"
#include "widgets/focus_ring.h"
#include "widgets/form_group.h"
#include "widgets/form_row.h"
#include "widgets/grouped_form.h"
#include "widgets/push_button.h"
#include "widgets/qt_text.h"
#include "widgets/symbol_icons.h"

namespace rivurazi::ui {

namespace texts = background_texts;
using widgets::FormRow;
using widgets::qtText;
using widgets::SymbolIcons;

namespace {

// Tiles stand for the same things when their kinds and styles' identifiers agree; then the grid
// keeps its widgets and only redraws them.
bool sameTiles(const std::vector<StyleTileItem>& a, const std::vector<StyleTileItem>& b) {
    // The form with both ends also reports lists of different length as unequal, so an added or
    // removed style leads to a rebuild.
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const StyleTileItem& x, const StyleTileItem& y) {
            // Names, colours and the selection are left out on purpose of the comparison: setItem
            // can bring those to an existing tile. Tiles without a style compare as nullopt.
            return x.kind == y.kind && (x.style ? std::optional(x.style->id) : std::nullopt) ==
                                           (y.style ? std::optional(y.style->id) : std::nullopt);
        });
}

}  // namespace

namespace {

// The tiles' surface. It places the tiles itself, in one pass over them, rather than through a
// grid layout, which takes seconds to settle thousands of them; and it draws the focus ring of
// the focused tile in the room around it, clear of the tile's own edge, which marks the selected
// style.
class TileCanvas : public QWidget {
  public:
    using QWidget::QWidget;

    void setTiles(const std::vector<TileButton*>& tiles) {
        tiles_ = tiles;
        // Division rounded up: 7 tiles give (7 + 4) / 5 = 2 rows, and none give 0.
        const int rows =
            (static_cast<int>(tiles_.size()) + StyleTileGrid::kColumns - 1) / StyleTileGrid::kColumns;
        // The first tile's hint sets the height of every row.
        const int height = tiles_.empty() ? 0 : tiles_.front()->sizeHint().height();
        tileHeight_ = height;
        // The box is at least as tall as the scroll area; the rows start at its top.
        setMinimumHeight(2 * StyleTileGrid::kVerticalPadding + rows * height +
                         std::max(rows - 1, 0) * StyleTileGrid::kSpacing);
        // Placed here as well as on resize, because new tiles need not change the canvas's size
        // and then no resize event would come.
        place();
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }
    void paintEvent(QPaintEvent*) override {
        auto* focused = dynamic_cast<TileButton*>(QApplication::focusWidget());
        // The focus may be anywhere in the application; the ring is drawn only for a tile directly
        // on this canvas.
        if (!focused || focused->parentWidget() != this) return;
        QPainter p(this);
        widgets::paintFocusRing(p, *focused, QRectF(focused->geometry()), TileButton::kCornerRadius);
    }

  private:
    // Five equal columns 8 apart; the pixels left over widen the first columns by one each.
    void place() {
        constexpr int columns = StyleTileGrid::kColumns;
        // At width 403, room is 403 - 8 - 32 = 363, base 72 and extra 3. Columns 0 to 2 are 73
        // wide and the others 72; the last starts at 4 + 4 * 80 + 3 = 327 and ends at 399, leaving
        // the side padding of 4.
        const int room = width() - 2 * StyleTileGrid::kSidePadding - (columns - 1) * StyleTileGrid::kSpacing;
        // In a very narrow box the minimum wins, extra stays 0 and the columns run past the right
        // edge.
        const int base = std::max(room / columns, StyleTileGrid::kMinColumnWidth);
        const int extra = room > base * columns ? room - base * columns : 0;
        int i = 0;
        for (TileButton* tile : tiles_) {
            const int column = i % columns;
            const int row = i / columns;
            // Each earlier column that was widened shifts this one by a pixel, at most extra of
            // them.
            const int x = StyleTileGrid::kSidePadding + column * (base + StyleTileGrid::kSpacing) +
                          std::min(column, extra);
            const int y = StyleTileGrid::kVerticalPadding + row * (tileHeight_ + StyleTileGrid::kSpacing);
            tile->setGeometry(x, y, base + (column < extra ? 1 : 0), tileHeight_);
            ++i;
        }
    }

    std::vector<TileButton*> tiles_;
    int tileHeight_ = 0;
};

}  // namespace

StyleTileGrid::StyleTileGrid(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFixedHeight(kBoxHeight);
    setFocusPolicy(Qt::NoFocus);
    // The scroll area owns the canvas. setTiles casts widget() back to TileCanvas, so no other
    // widget may be set here.
    setWidget(new TileCanvas());
    // The box shows the group's own surface (setWidget turned the canvas's filling on).
    widget()->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

// Installed on every tile by setTiles. The vertical margin scrolls the ring's room into view along
// with the tile. The ring belongs to the canvas, which does not repaint when a tile's focus
// changes, so it is updated on both gain and loss; the event itself still goes on to the tile.
bool StyleTileGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (event->type() == QEvent::FocusIn)
            if (auto* tile = dynamic_cast<QWidget*>(watched)) ensureWidgetVisible(tile, 0, kVerticalPadding);
        widget()->update();
    }
    return QScrollArea::eventFilter(watched, event);
}

void StyleTileGrid::setTiles(const std::vector<TileButton*>& tiles) {
    for (TileButton* old : tiles_) {
        // Hidden at once, since deleteLater leaves the old tiles on the canvas for a while, beside
        // the new ones.
        old->hide();
        old->deleteLater();
    }
    tiles_ = tiles;
    for (TileButton* tile : tiles_) {
        // Reparenting makes the canvas the owner and also hides the tile, which is why each one is
        // shown explicitly after it has been placed.
        tile->setParent(widget());
        tile->installEventFilter(this);
    }
    static_cast<TileCanvas*>(widget())->setTiles(tiles_);
    for (TileButton* tile : tiles_) tile->show();
}

BackgroundSettingsTab::BackgroundSettingsTab(Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new widgets::GroupedForm(this);
    layout->addWidget(form);

    widgets::FormGroup& previewGroup = form->addGroup({}, widgets::FormGroup::Kind::flushRows);
    // The miniature Dock of the tab: compact, no dots.
    preview_ = new DockPreview({.indicatorColor = "#FFFFFF", .showIndicators = false, .compact = true});
    preview_->setObjectName(background_names::kPreview);
    previewGroup.addRow(preview_);

    widgets::FormGroup& styleGroup = form->addGroup(qtText(texts::kStyleHeader));
    auto* gridRow = new QWidget();
    auto* gridLayout = new QVBoxLayout(gridRow);
    // The grid adds its side padding again inside, so the tiles themselves line up with the inset
    // of the other rows.
    gridLayout->setContentsMargins(FormRow::kInset - StyleTileGrid::kSidePadding, FormRow::kVerticalPadding,
                                   FormRow::kInset - StyleTileGrid::kSidePadding, 2);
    grid_ = new StyleTileGrid(gridRow);
    grid_->setObjectName(background_names::kStyleGrid);
    gridLayout->addWidget(grid_);
    styleGroup.addRow(gridRow);

    editButton_ = new widgets::PushButton(qtText(texts::kEditStyle));
    editButton_->setObjectName(background_names::kEditStyleButton);
    choiceRow_ = new FormRow(QString(), {}, editButton_);
    choiceRow_->setObjectName(background_names::kChoiceRow);
    choiceRow_->titleLabel().setObjectName(QStringLiteral("choiceName"));
    // A style's name is shown literally, even if it looks like markup.
    choiceRow_->titleLabel().setTextFormat(Qt::PlainText);
    choiceRow_->titleLabel().setWordWrap(true);
    choiceRow_->detailLabel().setObjectName(QStringLiteral("choiceHint"));
    choiceRow_->detailLabel().setWordWrap(false);
    styleGroup.addRow(choiceRow_);

    VynTooltipModifier::attach(*editButton_, services_.tooltipPanel, {.text = tooltips::kEditStyle});

    connect(editButton_, &QAbstractButton::clicked, this, [this] {
        // The model checks again whether the choice can be edited: the button's enabled state
        // follows a change only at the next render.
        if (auto request = model_->editSelectedRequest()) openEditor(std::move(*request));
    });

    // Created last, because render() uses the widgets above. The observer reports changes only, so
    // the first drawing is called for directly.
    model_ =
        std::make_unique<BackgroundTabModel>(services_.settings, services_.mainLoop, [this] { render(); });
    render();
}

BackgroundSettingsTab::~BackgroundSettingsTab() {
    // Nothing reaches this view once its model (and the model's observer) is gone.
    model_.reset();
    // The pointer is null if no menu was opened or the last one has already deleted itself.
    if (menu_) menu_->close();
}

void BackgroundSettingsTab::render() {
    const BackgroundTabState state = model_->state();
    // shownItems_ starts empty while the state has at least the "off" tile, so the first render
    // always rebuilds.
    if (sameTiles(state.tiles, shownItems_)) {
        std::size_t i = 0;
        for (TileButton* tile : grid_->tiles()) {
            // The add tile is no StyleTile and has nothing to refresh, but it still counts in i;
            // rebuildTiles makes one tile per item in the same order, which keeps the indices
            // matched.
            if (auto* style = dynamic_cast<StyleTile*>(tile)) style->setItem(state.tiles[i]);
            ++i;
        }
    } else {
        rebuildTiles(state.tiles);
    }
    shownItems_ = state.tiles;

    // Starts from the current input so that the options given at construction, such as compact,
    // survive.
    DockPreview::Input preview = preview_->input();
    preview.fill = state.previewFill;
    preview.enabled = state.previewEnabled;
    preview_->setInput(std::move(preview));

    choiceRow_->titleLabel().setText(qtText(state.choiceName));
    choiceRow_->setDetail(qtText(state.hint));
    editButton_->setEnabled(state.canEditStyle);
}

void BackgroundSettingsTab::rebuildTiles(const std::vector<StyleTileItem>& items) {
    std::vector<TileButton*> tiles;
    for (const StyleTileItem& item : items) {
        if (item.kind == StyleTileItem::Kind::add) {
            auto* add = new AddTile();
            add->setContextMenuPolicy(Qt::PreventContextMenu);
            connect(add, &QAbstractButton::clicked, this, [this] { openEditor(model_->newStyleRequest()); });
            VynTooltipModifier::attach(*add, services_.tooltipPanel, {.text = tooltips::kNewStyleTile});
            tiles.push_back(add);
            continue;
        }
        auto* tile = new StyleTile(item);
        if (item.kind == StyleTileItem::Kind::off) {
            connect(tile, &QAbstractButton::clicked, this, [this] { model_->turnOff(); });
            VynTooltipModifier::attach(*tile, services_.tooltipPanel, {.text = tooltips::kOffStyleTile});
        } else {
            // Copied, as the item belongs to a state that is gone by the time of the click. The id
            // stays right for the tile's life: sameTiles allows a refresh only while the ids
            // agree.
            const Uuid id = item.style->id;
            connect(tile, &QAbstractButton::clicked, this, [this, id] { model_->select(id); });
        }
        if (item.isCustom) {
            tile->setContextMenuPolicy(Qt::CustomContextMenu);
            // The tile is the sender, so this connection ends with it and the captured pointer
            // cannot outlive it.
            connect(tile, &QWidget::customContextMenuRequested, this,
                    [this, tile](const QPoint& at) { showStyleMenu(*tile, at); });
        } else {
            // Not even the tab's own menu: a built-in tile has none.
            tile->setContextMenuPolicy(Qt::PreventContextMenu);
        }
        tiles.push_back(tile);
    }
    // Comes before the tab order, which Qt sets only between widgets of the same window; until now
    // the tiles had no parent.
    grid_->setTiles(tiles);
    // New tiles join the end of the window's focus chain; Tab takes them in grid order, before
    // the button under the grid.
    for (std::size_t i = 1; i < tiles.size(); ++i) QWidget::setTabOrder(tiles[i - 1], tiles[i]);
    if (!tiles.empty()) QWidget::setTabOrder(tiles.back(), editButton_);
}

void BackgroundSettingsTab::showStyleMenu(const StyleTile& tile, const QPoint& at) {
    if (!tile.item().style) return;
    // The menu's actions work on this copy, because a render may replace the tile while the menu
    // is open.
    const DockStyle style = *tile.item().style;
    if (menu_) menu_->close();
    menu_ = new QMenu(this);
    menu_->setObjectName(background_names::kStyleMenu);
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    const QColor text = palette().color(QPalette::WindowText);
    QAction* edit = menu_->addAction(SymbolIcons::icon(symbols::kPencil, text), qtText(texts::kEditMenuItem));
    QAction* remove =
        menu_->addAction(SymbolIcons::icon(symbols::kTrash, QColor::fromRgba(widgets::kDestructiveRed)),
                         qtText(texts::kDeleteMenuItem));
    connect(edit, &QAction::triggered, this,
            [this, style] { openEditor(StyleEditorRequest::makeEdit(style)); });
    connect(remove, &QAction::triggered, this, [this, id = style.id] { model_->deleteStyle(id); });
    // popup returns at once, so the actions run after this function has ended and capture what
    // they need by value.
    menu_->popup(tile.mapToGlobal(at));
}

void BackgroundSettingsTab::openEditor(StyleEditorRequest request) {
    // The presenter is checked first: without one no sheet would ever report its closing, and the
    // model would go on refusing further requests. The model also refuses while an editor is open.
    if (!services_.presentStyleEditor || !model_->openEditor(std::move(request))) return;
    const StyleEditorRequest shown = *model_->editor();
    QPointer<BackgroundSettingsTab> self(this);
    services_.presentStyleEditor(*this, shown, [self] {
        // The sheet may close after the tab is gone, when self is null, or during its destructor,
        // when self is still set but the model has been reset.
        if (self && self->model_) self->model_->editorClosed();
    });
}

}  // namespace rivurazi::ui
