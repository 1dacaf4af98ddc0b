/*
 * Draws an application icon as a shaded rounded square with letters on top, either into a painter
 * the caller owns or into a new pixmap. The pixmap route sets up a high-density surface and then
 * uses the same drawing routine, so both look alike. The painter's pen, brush and font are left
 * changed, so a caller that goes on drawing has to set its own.
 */
#include "widgets/app_icon_painter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/symbol_names.h"
#include "widgets/qt_color.h"
#include "widgets/symbol_icons.h"

namespace rivurazi::widgets {

namespace {

// Corner radius as a share of the width: a square 32 wide gets a radius of 7.2.
constexpr double kCornerFraction = 0.225;

void paintGlyph(QPainter& p, const QRectF& square, const QString& glyph) {
    if (glyph.isEmpty()) return;
    QFont font = p.font();
    font.setBold(true);
    // Whole pixels from a size held to what a screen can show: no float-to-int overflow.
    const double size = square.height() * 0.5;
    // A square 32 high gives 16 pixels, and one 8 high gives 4, raised to 6. The finite test comes
    // first because clamp passes NaN through, and converting that to int is undefined.
    font.setPixelSize(std::isfinite(size) ? static_cast<int>(std::clamp(size, 6.0, 4096.0)) : 6);
    p.setFont(font);
    // A faint dark copy one unit lower goes down first, so the white letters drawn over it stand
    // out on light colours too.
    p.setPen(QColor(0, 0, 0, 60));
    p.drawText(square.translated(0, 1), Qt::AlignCenter, glyph);
    p.setPen(Qt::white);
    p.drawText(square, Qt::AlignCenter, glyph);
}

}  // namespace

void paintAppIcon(QPainter& p, const QRectF& square, const QColor& color, const QString& glyph) {
    QLinearGradient shade(square.topLeft(), square.bottomLeft());
    shade.setColorAt(0, color.lighter(118));
    shade.setColorAt(1, color.darker(112));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    const double r = square.width() * kCornerFraction;
    p.drawRoundedRect(square, r, r);
    paintGlyph(p, square, glyph);
}

QPixmap appIconPixmap(const std::optional<AppIcon>& icon, int side, const QColor& symbolColor,
                      qreal devicePixelRatio) {
    if (!icon) return SymbolIcons::pixmap(symbols::kApp, side, symbolColor, devicePixelRatio);
    // A side of 16 at ratio 1.5 gives 24 pixels. At least one is kept, since a painter can't open
    // on an empty pixmap.
    const int pixels = std::max(1, static_cast<int>(std::lround(side * devicePixelRatio)));
    QPixmap pixmap(pixels, pixels);
    // Set before the painter opens, so that drawing below is measured in points, not pixels.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's contents are undefined, and the rounded corners leave part of it unpainted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintAppIcon(p, QRectF(0, 0, side, side), qtColor(icon->color.withAlpha(1)),
                 QString::fromStdString(icon->glyph));
    return pixmap;
}

}  // namespace rivurazi::widgets
