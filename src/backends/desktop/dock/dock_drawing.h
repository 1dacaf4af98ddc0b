#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "backends/desktop/dock/dock_snapshot.h"
#include "backends/desktop/drawing/window_drawing.h"

class QPainter;

namespace rivurazi::desktop {

// How the simulated Dock paints itself: a translucent body, a tile per item (application icons,
// separators, folders, the trash) and its own running indicators next to running applications,
// on the side facing the screen edge, unless its preferences turned them off. Icons are drawn as
// the platform's app icons are made: the artwork on a grid inside the image, with a clear margin
// all round, so what the Dock reports as the image frame is larger than what it shows.
class DockDrawing : public WindowDrawing {
  public:
    enum class Edge { bottom, left, right };
    // The margin of the platform's icon grid on each side: 100 of its 1024 points.
    static constexpr double kIconGridMargin = 100.0 / 1024.0;
    static constexpr double kIndicatorDiameter = 5;
    // Where an indicator's centre sits in the gap between the tile's outer edge (0) and the
    // artwork (1): half-way under a bottom Dock's icons, nearer the icon beside a side Dock's.
    static constexpr double kBottomIndicatorShare = 0.5;
    static constexpr double kSideIndicatorShare = 0.6;

    void setSnapshot(DockSnapshot snapshot) { snapshot_ = std::move(snapshot); }
    [[nodiscard]] const DockSnapshot& snapshot() const { return snapshot_; }
    // Called with the index of the tile under a click.
    void setTileClicked(std::function<void(std::size_t)> handler) { tileClicked_ = std::move(handler); }

    void paint(QPainter& painter, const QRectF& bounds) const override;
    void mousePressed(const QPointF& local) override;

    [[nodiscard]] Edge edge() const;
    // Where tile `index`'s indicator is drawn, in points from the window's top-left, y down;
    // nothing when it has none.
    [[nodiscard]] std::optional<QPointF> indicatorCenter(std::size_t index) const;
    // What tile `index` draws of its icon, in the same local points; nothing for a separator or a
    // tile without a frame.
    [[nodiscard]] std::optional<QRectF> artworkFrame(std::size_t index) const;
    [[nodiscard]] std::optional<std::size_t> tileAt(const QPointF& local) const;

  private:
    [[nodiscard]] QRectF local(const Rect& accessibilityFrame) const;
    void paintBody(QPainter& painter, const QRectF& bounds) const;
    void paintTile(QPainter& painter, std::size_t index, const QPointF& origin) const;

    DockSnapshot snapshot_;
    std::function<void(std::size_t)> tileClicked_;
};

}  // namespace rivurazi::desktop
