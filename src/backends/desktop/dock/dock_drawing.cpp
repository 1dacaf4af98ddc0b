/*
 * Paints a recorded snapshot of the Dock and finds the tile under a mouse press. The snapshot's
 * frames share the space of its listFrame; local() shifts them so that the list's corner is the
 * origin, and painting then adds the corner of the given bounds. paint() draws the body, then the
 * tiles, then the running indicators, whose places follow from artworkFrame() and edge(). Recorded
 * frames may be missing or far off, so empty optionals and drawable() decide what is skipped.
 */
#include "backends/desktop/dock/dock_drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "backends/desktop/drawing/qt_color.h"
#include "platform/accessibility_names.h"
#include "widgets/app_icon_painter.h"

namespace rivurazi::desktop {

namespace {

// Corner radius as a share of the body's shorter side: a body 57 thick gets a radius of 13.
constexpr double kBodyCornerFraction = 13.0 / 57.0;
// A tile without an image child: as much of it as the program takes for the icon then.
constexpr double kNoImageShare = 0.84;

QColor iconColor(const DockTileSnapshot& tile) {
    if (tile.icon) return toQColor(tile.icon->color);
    return QColor(128, 128, 128);
}

// Falls back from the icon's own glyph to the first letter of the name in upper case, then to no
// text.
QString glyphOf(const DockTileSnapshot& tile) {
    if (tile.icon && !tile.icon->glyph.empty()) return QString::fromStdString(tile.icon->glyph);
    if (!tile.name.empty()) return QString::fromStdString(tile.name).left(1).toUpper();
    return {};
}

void paintAppIcon(QPainter& p, const QRectF& icon, const DockTileSnapshot& tile) {
    widgets::paintAppIcon(p, icon, iconColor(tile), glyphOf(tile));
}

void paintFolder(QPainter& p, const QRectF& icon) {
    const double w = icon.width(), h = icon.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4A, 0x9A, 0xE0));
    p.drawRoundedRect(QRectF(icon.left() + w * 0.06, icon.top() + h * 0.14, w * 0.42, h * 0.2), w * 0.05,
                      w * 0.05);
    QLinearGradient body(icon.topLeft(), icon.bottomLeft());
    body.setColorAt(0, QColor(0x8C, 0xC8, 0xF7));
    body.setColorAt(1, QColor(0x5B, 0xAA, 0xEC));
    p.setBrush(body);
    // Drawn after the tab and over its lower part: the tab spans 0.14 to 0.34 of the height, and
    // the body starts at 0.24.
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
    QPainterPath can;
    can.moveTo(icon.left() + w * 0.22, icon.top() + h * 0.24);
    can.lineTo(icon.left() + w * 0.78, icon.top() + h * 0.24);
    can.lineTo(icon.left() + w * 0.72, icon.top() + h * 0.92);
    can.lineTo(icon.left() + w * 0.28, icon.top() + h * 0.92);
    can.closeSubpath();
    p.drawPath(can);
    p.setPen(QPen(QColor(0x9A, 0xA3, 0xAD), std::max(1.0, w * 0.03)));
    for (double x : {0.38, 0.5, 0.62})
        p.drawLine(QPointF(icon.left() + w * x, icon.top() + h * 0.32),
                   QPointF(icon.left() + w * x, icon.top() + h * 0.84));
}

// vertical speaks of the Dock, not of the line: in a Dock at the side the tiles are stacked, so
// the line runs across.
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

// Qt turns coordinates into whole pixels, and a recorded tile may lie anywhere, however far off
// or large: only a rectangle near the window is drawn, so every conversion stays in range.
bool drawable(const QRectF& r, const QPainter& painter) {
    constexpr double kNear = 16384;
    const QRectF near = QRectF(painter.window()).adjusted(-kNear, -kNear, kNear, kNear);
    // A NaN or infinite value fails before the corners are compared. Both corners are tested, so a
    // tile that starts near the window but is huge is left out too.
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height()) && near.contains(r.topLeft()) && near.contains(r.bottomRight());
}

// The icon's image; a recorded tile without one gets a square inside its frame.
QRectF imageRect(const QRectF& tile, const std::optional<QRectF>& image) {
    if (image && !image->isEmpty()) return *image;
    // A tile of 50 by 60 gives a side of 42, centred, which leaves 4 free at the left and right
    // and 9 above and below.
    const double side = std::min(tile.width(), tile.height()) * kNoImageShare;
    return {tile.center().x() - side / 2, tile.center().y() - side / 2, side, side};
}

// A point of the gap between a tile's edge and its artwork; a small tile's indicator keeps clear
// of the artwork first.
double between(double edge, double artwork, double share) {
    const double r = DockDrawing::kIndicatorDiameter / 2;
    const double at = edge + (artwork - edge) * share;
    if (artwork > edge) return std::max(edge + r, std::min(at, artwork - r));
    // With r 2, edge 100, artwork 90 and share 0.5 the centre is 95. The limit at the edge is
    // applied last and wins in a narrow gap: artwork at 97 gives 98.5, then 99, then 98, so the
    // dot stays inside the tile and overlaps the artwork.
    return std::min(edge - r, std::max(at, artwork + r));
}

}  // namespace

QRectF DockDrawing::local(const Rect& f) const {
    return {f.x - snapshot_.listFrame.x, f.y - snapshot_.listFrame.y, f.width, f.height};
}

DockDrawing::Edge DockDrawing::edge() const {
    const Rect& list = snapshot_.listFrame;
    // A square list counts as lying at the bottom.
    if (list.width >= list.height) return Edge::bottom;
    // Without a primary screen the middle is put just right of the list's own, so the comparison
    // below picks the left edge.
    const double screenMid = snapshot_.primaryScreen ? snapshot_.primaryScreen->midX() : list.midX() + 1;
    return list.midX() < screenMid ? Edge::left : Edge::right;
}

std::optional<QRectF> DockDrawing::artworkFrame(std::size_t index) const {
    if (index >= snapshot_.tiles.size()) return std::nullopt;
    const auto& tile = snapshot_.tiles[index];
    if (!tile.frame || tile.subrole == ax::kSeparatorDockItem) return std::nullopt;
    std::optional<QRectF> image;
    if (tile.image) image = local(*tile.image);
    const QRectF drawn = imageRect(local(*tile.frame), image);
    const double dx = drawn.width() * kIconGridMargin, dy = drawn.height() * kIconGridMargin;
    // The margin comes off each side, so the artwork is narrower than the image by twice
    // kIconGridMargin of its width.
    return drawn.adjusted(dx, dy, -dx, -dy);
}

std::optional<QPointF> DockDrawing::indicatorCenter(std::size_t index) const {
    if (!snapshot_.showsProcessIndicators || index >= snapshot_.tiles.size()) return std::nullopt;
    const auto& tile = snapshot_.tiles[index];
    if (tile.subrole != ax::kApplicationDockItem || !tile.running || !tile.frame) return std::nullopt;
    const QRectF f = local(*tile.frame);
    // artworkFrame() has a value here, because the index, the frame and the subrole were checked
    // above.
    const QRectF art = *artworkFrame(index);
    switch (edge()) {
        case Edge::bottom:
            return QPointF(art.center().x(), between(f.bottom(), art.bottom(), kBottomIndicatorShare));
        case Edge::left:
            return QPointF(between(f.left(), art.left(), kSideIndicatorShare), art.center().y());
        case Edge::right:
            return QPointF(between(f.right(), art.right(), kSideIndicatorShare), art.center().y());
    }
    return std::nullopt;
}

std::optional<std::size_t> DockDrawing::tileAt(const QPointF& point) const {
    for (std::size_t i = 0; i < snapshot_.tiles.size(); ++i) {
        const auto& frame = snapshot_.tiles[i].frame;
        // contains() counts the border as inside, so a press on an edge that two tiles share goes
        // to the lower index.
        if (frame && local(*frame).contains(point)) return i;
    }
    return std::nullopt;
}

void DockDrawing::mousePressed(const QPointF& point) {
    if (auto index = tileAt(point); index && tileClicked_) tileClicked_(*index);
}

void DockDrawing::paint(QPainter& painter, const QRectF& bounds) const {
    if (!snapshot_.running) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    paintBody(painter, bounds);
    for (std::size_t i = 0; i < snapshot_.tiles.size(); ++i) paintTile(painter, i, bounds.topLeft());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(235, 235, 235, 240));
    // A second loop, so that no later tile is painted over an earlier tile's indicator. The
    // indicator is tested by its centre alone.
    for (std::size_t i = 0; i < snapshot_.tiles.size(); ++i) {
        if (auto c = indicatorCenter(i); c && drawable(QRectF(*c + bounds.topLeft(), QSizeF(0, 0)), painter))
            painter.drawEllipse(*c + bounds.topLeft(), kIndicatorDiameter / 2, kIndicatorDiameter / 2);
    }
    painter.restore();
}

void DockDrawing::paintBody(QPainter& painter, const QRectF& bounds) const {
    const double r = std::min(bounds.width(), bounds.height()) * kBodyCornerFraction;
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
    painter.setBrush(QColor(240, 240, 246, 56));
    // Half a unit inwards keeps the outline, 1 wide, within the bounds.
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), r, r);
}

void DockDrawing::paintTile(QPainter& painter, std::size_t index, const QPointF& origin) const {
    const auto& tile = snapshot_.tiles[index];
    if (!tile.frame || !drawable(local(*tile.frame).translated(origin), painter)) return;
    if (tile.subrole == ax::kSeparatorDockItem) {
        paintSeparator(painter, local(*tile.frame).translated(origin), edge() != Edge::bottom);
        return;
    }
    const QRectF icon = artworkFrame(index)->translated(origin);
    // The image's frame is recorded apart from the tile's, so a tile near the window may still
    // have an image far off; hence this second check.
    if (!drawable(icon, painter)) return;
    if (tile.subrole == ax::kFolderDockItem) {
        paintFolder(painter, icon);
    } else if (tile.subrole == ax::kTrashDockItem) {
        paintTrash(painter, icon);
    } else {
        // A subrole without a branch of its own is drawn as an app icon.
        paintAppIcon(painter, icon, tile);
    }
}

}  // namespace rivurazi::desktop
