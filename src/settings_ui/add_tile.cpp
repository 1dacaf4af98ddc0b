/*
 * Paints a tile with a plus symbol, a caption and a dashed outline, taking the swatch and caption
 * areas, font and secondary colour from TileButton.
 */
#include "settings_ui/add_tile.h"

#include <QPainter>

#include "platform/symbol_names.h"
#include "settings_ui/background_tab_model.h"
#include "widgets/contrast.h"
#include "widgets/qt_text.h"
#include "widgets/symbol_icons.h"

namespace rivurazi::ui {

using widgets::qtText;
using widgets::SymbolIcons;

namespace {

constexpr int kPlusSymbolSide = 18;

}  // namespace

AddTile::AddTile(QWidget* parent) : TileButton(parent) {
    setText(qtText(background_texts::kNew));
    setAccessibleName(qtText(background_texts::kNewStyleAccessibleName));
}

void AddTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF swatch = swatchRect();
    const QPixmap plus =
        SymbolIcons::pixmap(symbols::kPlus, kPlusSymbolSide, secondary(), devicePixelRatioF());
    const QSizeF side(kPlusSymbolSide, kPlusSymbolSide);
    // The source rectangle counts the pixmap's own pixels and the target logical units, so a
    // denser pixmap still covers 18 by 18.
    p.drawPixmap(QRectF(swatch.center() - QPointF(side.width() / 2, side.height() / 2), side), plus,
                 QRectF(plus.rect()));

    p.setFont(captionFont());
    p.setPen(secondary());
    p.drawText(captionRect(), Qt::AlignHCenter | Qt::AlignTop, text());

    QPen dashed(widgets::KitColors(palette()).boundary(), 1);
    // Counted in pen widths: 4 drawn, 3 left out.
    dashed.setDashPattern({4, 3});
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    // Half a pixel inward keeps the whole 1-wide stroke inside the widget; the radius shrinks by
    // the same half.
    p.drawPath(roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius - 0.5));
}

}  // namespace rivurazi::ui
