/*
 * Draws the icon in proportion to the square it is given, so one routine serves each size, and
 * renders it into a set of pixmaps for a QIcon to choose from.
 */
#include "widgets/program_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "platform/symbol_names.h"
#include "widgets/symbol_icons.h"

namespace rivurazi::widgets {

namespace {

const QColor kOrange(255, 149, 0);
const QColor kRed(255, 59, 48);
// At the About window's 100-point size: corners of 22, a glyph of 52.
constexpr double kCornerShare = 0.22;
constexpr double kGlyphShare = 0.52;

}  // namespace

void paintProgramIcon(QPainter& p, const QRectF& square, qreal devicePixelRatio) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const double radius = square.width() * kCornerShare;
    shape.addRoundedRect(square, radius, radius);
    QLinearGradient fill(square.topLeft(), square.bottomRight());
    fill.setColorAt(0, kOrange);
    fill.setColorAt(1, kRed);
    p.fillPath(shape, fill);
    // Rounded to whole units: a side of 16 gives 8.32, so a glyph of 8.
    const int glyph = static_cast<int>(std::lround(square.width() * kGlyphShare));
    const QPixmap symbol = SymbolIcons::pixmap(symbols::kDockRectangle, glyph, Qt::white, devicePixelRatio);
    // Half the glyph back from the centre: for a side of 16 it starts at 8 - 4 = 4.
    p.drawPixmap(square.center() - QPointF(glyph / 2.0, glyph / 2.0), symbol);
    p.restore();
}

QIcon programIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        // A new QPixmap's contents are undefined, and the rounded shape leaves the corners
        // unpainted.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paintProgramIcon(p, QRectF(0, 0, side, side), 1);
        // Painting must be finished before the icon takes its copy of the pixmap.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace rivurazi::widgets
