#pragma once

#include <QRect>
#include <QRectF>
#include <optional>
#include <vector>

#include "platform/geometry.h"

namespace rivurazi::desktop {

// Converts between window-server space (origin at the bottom-left of the primary screen, y up)
// and Qt's global space (y down, the primary screen wherever Qt puts it).
class QtScreenSpace {
  public:
    explicit QtScreenSpace(const QRect& primaryScreen) : primary_(primaryScreen) {}
    // The primary screen as Qt has it now; an empty one when there is no screen.
    [[nodiscard]] static QtScreenSpace current();

    [[nodiscard]] QRectF toQt(const Rect& frame) const;
    [[nodiscard]] Rect toWindowServer(const QRectF& rect) const;

    // Every screen in window-server space, primary first.
    [[nodiscard]] std::vector<Rect> screenFrames() const;
    // The screen that holds the largest part of `frame`; none when it touches no screen.
    [[nodiscard]] std::optional<Rect> screenHolding(const Rect& frame) const;

  private:
    QRect primary_;
};

}  // namespace rivurazi::desktop
