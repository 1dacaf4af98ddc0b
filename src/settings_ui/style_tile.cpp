#include "settings_ui/style_tile.h"

#include <QPainter>

#include "platform/symbol_names.h"
#include "settings_ui/dock_preview.h"
#include "widgets/contrast.h"
#include "widgets/qt_text.h"
#include "widgets/symbol_icons.h"

namespace rivurazi::ui {

using widgets::qtText;
using widgets::SymbolIcons;

namespace {

// The swatch's well behind the fill, and the fill's inset within it.
constexpr double kWellWhite = 0.12;
constexpr double kWellRadius = 5;
constexpr double kFillRadius = 4;
constexpr double kFillInsetX = 5;
constexpr double kFillInsetY = 6;
constexpr int kNoFillSymbolSide = 16;

}  // namespace

StyleTile::StyleTile(StyleTileItem item, QWidget* parent) : TileButton(parent), item_(std::move(item)) {
    setCheckable(true);
    showItem();
}

void StyleTile::setItem(StyleTileItem item) {
    // The tab pushes its state on every change of the store; a tile that shows the same is left be.
    if (item == item_) return;
    item_ = std::move(item);
    showItem();
}

void StyleTile::showItem() {
    setText(qtText(item_.name));
    setAccessibleName(text());
    setChecked(item_.isSelected);
    update();
}

QString StyleTile::shownName() const {
    return QFontMetrics(captionFont())
        .elidedText(text(), Qt::ElideRight, static_cast<int>(captionRect().width()));
}

void StyleTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF box = QRectF(rect());
    const double border = item_.isSelected ? 2 : 1;
    const QRectF edge = box.adjusted(border / 2, border / 2, -border / 2, -border / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::Base));
    p.drawPath(roundedPath(box, kCornerRadius));

    const QRectF swatch = swatchRect();
    p.setBrush(QColor::fromRgbF(kWellWhite, kWellWhite, kWellWhite));
    p.drawPath(roundedPath(swatch, kWellRadius));
    if (item_.fill) {
        const QRectF inner = swatch.adjusted(kFillInsetX, kFillInsetY, -kFillInsetX, -kFillInsetY);
        p.setBrush(DockPreview::plateBrush(*item_.fill, inner));
        p.drawPath(roundedPath(inner, kFillRadius));
    } else {
        // The well is dark in either appearance: the symbol takes the secondary colour of a dark
        // one, or it would vanish in a light window.
        const QPixmap slash = SymbolIcons::pixmap(symbols::kCircleSlash, kNoFillSymbolSide,
                                                  QColor::fromRgbF(1, 1, 1, 0.55f), devicePixelRatioF());
        const QSizeF side(kNoFillSymbolSide, kNoFillSymbolSide);
        p.drawPixmap(QRectF(swatch.center() - QPointF(side.width() / 2, side.height() / 2), side), slash,
                     QRectF(slash.rect()));
    }

    p.setFont(captionFont());
    p.setPen(isEnabled() ? widgets::KitColors(palette()).text()
                         : palette().color(QPalette::Disabled, QPalette::WindowText));
    p.drawText(captionRect(), Qt::AlignHCenter | Qt::AlignTop, shownName());

    // The selection is the tile's own edge; the focus ring is the grid's, around it.
    const widgets::KitColors colors(palette());
    const QColor line = item_.isSelected ? colors.accent() : colors.boundary();
    p.setPen(QPen(line, border));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundedPath(edge, kCornerRadius - border / 2));
}

}  // namespace rivurazi::ui
