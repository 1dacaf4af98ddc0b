/*
 * Paints a Dock snapshot and finds the tile under a point. Frames in the snapshot share the
 * coordinates of its list frame; `local` shifts them to the window's top-left, and painting then
 * adds the origin of the bounds it was given. The body goes down first, then the tiles, then the
 * running dots. Edge, hits and dot positions are worked out afresh from the snapshot on each call,
 * so a new snapshot needs no other update.
 */
#include "platform/desktop/dock/dock_drawing.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/accessibility_names.h"
#include "platform/desktop/drawing/qt_color.h"

namespace rivurazi::desktop {

namespace {

// A share of the body's shorter side: a Dock 57 thick gets corners of radius 13, one 114 thick
// gets 26.
constexpr double kBodyCornerFraction = 13.0 / 57.0;
constexpr double kIconCornerFraction = 0.225;

QColor iconColor(const DockTileSnapshot& tile) {
    if (tile.icon) return toQColor(tile.icon->color);
    return QColor(128, 128, 128);
}

// The icon's own glyph wins, then the first letter of the name, so "mail" gives "M". With neither,
// the empty result makes `paintGlyph` draw nothing.
QString glyphOf(const DockTileSnapshot& tile) {
    if (tile.icon && !tile.icon->glyph.empty()) return QString::fromStdString(tile.icon->glyph);
    if (!tile.name.empty()) return QString::fromStdString(tile.name).left(1).toUpper();
    return {};
}

void paintGlyph(QPainter& p, const QRectF& icon, const QString& glyph) {
    if (glyph.isEmpty()) return;
    // Half the icon's height: 48 gives 24 pixels, and anything under 12 high stays at 6.
    QFont font = p.font();
    font.setBold(true);
    // Whole pixels from a size held to what a screen can show: no float-to-int overflow.
    font.setPixelSize(static_cast<int>(std::clamp(icon.height() * 0.5, 6.0, 4096.0)));
    p.setFont(font);
    // A faint dark copy one unit lower goes first, as a shadow that keeps the white glyph readable
    // on a light icon.
    p.setPen(QColor(0, 0, 0, 60));
    p.drawText(icon.translated(0, 1), Qt::AlignCenter, glyph);
    p.setPen(Qt::white);
    p.drawText(icon, Qt::AlignCenter, glyph);
}

void paintAppIcon(QPainter& p, const QRectF& icon, const DockTileSnapshot& tile) {
    const QColor base = iconColor(tile);
    QLinearGradient shade(icon.topLeft(), icon.bottomLeft());
    shade.setColorAt(0, base.lighter(118));
    shade.setColorAt(1, base.darker(112));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    const double r = icon.width() * kIconCornerFraction;
    p.drawRoundedRect(icon, r, r);
    paintGlyph(p, icon, glyphOf(tile));
}

void paintFolder(QPainter& p, const QRectF& icon) {
    const double w = icon.width(), h = icon.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4A, 0x9A, 0xE0));
    // The tab comes before the body, which covers its lower part: the tab spans 0.14 to 0.34 of
    // the height and the body starts at 0.24.
    p.drawRoundedRect(QRectF(icon.left() + w * 0.06, icon.top() + h * 0.14, w * 0.42, h * 0.2), w * 0.05,
                      w * 0.05);
    QLinearGradient body(icon.topLeft(), icon.bottomLeft());
    body.setColorAt(0, QColor(0x8C, 0xC8, 0xF7));
    body.setColorAt(1, QColor(0x5B, 0xAA, 0xEC));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(icon.left() + w * 0.06, icon.top() + h * 0.24, w * 0.88, h * 0.62), w * 0.07,
                      w * 0.07);
}

void paintTrash(QPainter& p, const QRectF& icon) {
    const double w = icon.width(), h = icon.height();
    const QColor metal(0xDD, 0xE2, 0xE8, 230);
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(icon.left() + w * 0.18, icon.top() + h * 0.12, w * 0.64, h * 0.08), w * 0.03,
                      w * 0.03);
    // The can narrows downwards, from 0.56 of the icon's width at the top to 0.44 at the bottom.
    QPainterPath can;
    can.moveTo(icon.left() + w * 0.22, icon.top() + h * 0.24);
    can.lineTo(icon.left() + w * 0.78, icon.top() + h * 0.24);
    can.lineTo(icon.left() + w * 0.72, icon.top() + h * 0.92);
    can.lineTo(icon.left() + w * 0.28, icon.top() + h * 0.92);
    can.closeSubpath();
    p.drawPath(can);
    // The grooves are 3% of the width but at least 1, so they do not fade out on icons less than
    // about 33 wide.
    p.setPen(QPen(QColor(0x9A, 0xA3, 0xAD), std::max(1.0, w * 0.03)));
    for (double x : {0.38, 0.5, 0.62})
        p.drawLine(QPointF(icon.left() + w * x, icon.top() + h * 0.32),
                   QPointF(icon.left() + w * x, icon.top() + h * 0.84));
}

// `vertical` describes the Dock, not the line: a vertical Dock gets a horizontal line across it. A
// fifth of the tile stays free at both ends.
void paintSeparator(QPainter& p, const QRectF& tile, bool vertical) {
    p.setPen(QPen(QColor(255, 255, 255, 115), 1));
    if (vertical) {
        const double y = tile.center().y();
        p.drawLine(QPointF(tile.left() + tile.width() * 0.2, y),
                   QPointF(tile.right() - tile.width() * 0.2, y));
    } else {
        const double x = tile.center().x();
        p.drawLine(QPointF(x, tile.top() + tile.height() * 0.2),
                   QPointF(x, tile.bottom() - tile.height() * 0.2));
    }
}

// The icon square; a recorded tile without one gets a square inside its frame.
// Qt turns coordinates into whole pixels, and a recorded tile may lie anywhere, however far off
// or large: only a rectangle near the window is drawn, so every conversion stays in range.
bool drawable(const QRectF& r, const QPainter& painter) {
    constexpr double kNear = 16384;
    const QRectF near = QRectF(painter.window()).adjusted(-kNear, -kNear, kNear, kNear);
    // Infinite and NaN values are ruled out before the rectangles are compared.
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height()) && near.contains(r);
}

QRectF iconRect(const QRectF& tile, const std::optional<QRectF>& image) {
    // An empty recorded image counts as none.
    if (image && !image->isEmpty()) return *image;
    // The fallback is centred at 0.76 of the shorter side: a 50 by 60 tile gets a square of 38, 6
    // in from the left and 11 from the top.
    const double side = std::min(tile.width(), tile.height()) * 0.76;
    return {tile.center().x() - side / 2, tile.center().y() - side / 2, side, side};
}

}  // namespace

// Moves the origin without scaling: with the list at x 100, a tile at x 110 lands at 10.
QRectF DockDrawing::local(const Rect& f) const {
    return {f.x - snapshot_.listFrame.x, f.y - snapshot_.listFrame.y, f.width, f.height};
}

// Judged by shape first: a list at least as wide as it is tall is at the bottom. A tall one
// belongs to the half of the primary screen its middle lies in, so a middle at 1890 on a screen
// whose middle is 960 means right.
DockDrawing::Edge DockDrawing::edge() const {
    const Rect& list = snapshot_.listFrame;
    if (list.width >= list.height) return Edge::bottom;
    // Without a primary screen the dividing line is put just past the list's own middle, so the
    // answer is left.
    const double screenMid = snapshot_.primaryScreen ? snapshot_.primaryScreen->midX() : list.midX() + 1;
    return list.midX() < screenMid ? Edge::left : Edge::right;
}

// Only a running application's tile with a frame has a dot. For a bottom Dock whose tile ends at y
// 57 the centre is at 53, and the dot, 5 wide, covers 50.5 to 55.5.
std::optional<QPointF> DockDrawing::indicatorCenter(std::size_t index) const {
    if (!snapshot_.showsProcessIndicators || index >= snapshot_.tiles.size()) return std::nullopt;
    const auto& tile = snapshot_.tiles[index];
    if (tile.subrole != ax::kApplicationDockItem || !tile.running || !tile.frame) return std::nullopt;
    const QRectF f = local(*tile.frame);
    const double offset = kIndicatorInset;
    switch (edge()) {
        case Edge::bottom:
            return QPointF(f.center().x(), f.bottom() - offset);
        case Edge::left:
            return QPointF(f.left() + offset, f.center().y());
        case Edge::right:
            return QPointF(f.right() - offset, f.center().y());
    }
    return std::nullopt;
}

// Tiles without a frame cannot be hit. `QRectF::contains` includes the edges, so on an edge shared
// by two tiles the lower index wins.
std::optional<std::size_t> DockDrawing::tileAt(const QPointF& point) const {
    for (std::size_t i = 0; i < snapshot_.tiles.size(); ++i) {
        const auto& frame = snapshot_.tiles[i].frame;
        if (frame && local(*frame).contains(point)) return i;
    }
    return std::nullopt;
}

void DockDrawing::mousePressed(const QPointF& point) {
    // A click between tiles, or with no handler set, does nothing.
    if (auto index = tileAt(point); index && tileClicked_) tileClicked_(*index);
}

void DockDrawing::paint(QPainter& painter, const QRectF& bounds) const {
    // Leaves before `save`, so each save still has its restore.
    if (!snapshot_.running) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    paintBody(painter, bounds);
    for (const auto& tile : snapshot_.tiles) paintTile(painter, tile, bounds.topLeft());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(235, 235, 235, 240));
    // A second loop, so that no later tile can paint over a dot.
    for (std::size_t i = 0; i < snapshot_.tiles.size(); ++i) {
        if (auto c = indicatorCenter(i))
            painter.drawEllipse(*c + bounds.topLeft(), kIndicatorDiameter / 2, kIndicatorDiameter / 2);
    }
    painter.restore();
}

void DockDrawing::paintBody(QPainter& painter, const QRectF& bounds) const {
    const double r = std::min(bounds.width(), bounds.height()) * kBodyCornerFraction;
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
    painter.setBrush(QColor(240, 240, 246, 56));
    // Moved in by half a unit, so the outline, which is 1 wide and centred on its path, stays
    // inside the bounds.
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), r, r);
}

void DockDrawing::paintTile(QPainter& painter, const DockTileSnapshot& tile, const QPointF& origin) const {
    if (!tile.frame) return;
    const QRectF frame = local(*tile.frame).translated(origin);
    // Tested before any drawing, so the helpers below can count on finite coordinates near the
    // window.
    if (!drawable(frame, painter)) return;
    if (tile.subrole == ax::kSeparatorDockItem) {
        paintSeparator(painter, frame, edge() != Edge::bottom);
        return;
    }
    // An image rectangle too far off is dropped on its own; the tile is still drawn, with the
    // square `iconRect` makes from its frame.
    std::optional<QRectF> image;
    if (tile.image && drawable(local(*tile.image).translated(origin), painter))
        image = local(*tile.image).translated(origin);
    const QRectF icon = iconRect(frame, image);
    if (tile.subrole == ax::kFolderDockItem) {
        paintFolder(painter, icon);
    } else if (tile.subrole == ax::kTrashDockItem) {
        paintTrash(painter, icon);
    } else {
        // Any other subrole is drawn as an application icon too, so an unknown kind of tile still
        // shows.
        paintAppIcon(painter, icon, tile);
    }
}

}  // namespace rivurazi::desktop
