#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "platform/desktop/dock/dock_snapshot.h"
#include "platform/desktop/drawing/window_drawing.h"

class QPainter;

namespace rivurazi::desktop {

// How the simulated Dock paints itself: a translucent body, a tile per item (application icons,
// separators, folders, the trash) and its own running indicators next to running applications,
// on the side facing the screen edge, unless its preferences turned them off.
class DockDrawing : public WindowDrawing {
  public:
    enum class Edge { bottom, left, right };
    // Indicator dots are this wide and sit this far from the tile's outer edge.
    static constexpr double kIndicatorDiameter = 5;
    static constexpr double kIndicatorInset = 4;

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
    [[nodiscard]] std::optional<std::size_t> tileAt(const QPointF& local) const;

  private:
    [[nodiscard]] QRectF local(const Rect& accessibilityFrame) const;
    void paintBody(QPainter& painter, const QRectF& bounds) const;
    void paintTile(QPainter& painter, const DockTileSnapshot& tile, const QPointF& origin) const;

    DockSnapshot snapshot_;
    std::function<void(std::size_t)> tileClicked_;
};

}  // namespace rivurazi::desktop
