/*
 * Flips rectangles about the bottom edge of the stored primary screen to pass between the two
 * spaces, and uses the result to list the screens and find the one a frame overlaps most.
 */
#include "backends/desktop/drawing/qt_screen_space.h"

#include <QGuiApplication>
#include <QScreen>

namespace rivurazi::desktop {

namespace {

double overlapArea(const Rect& a, const Rect& b) {
    const double w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const double h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    // Both sides must be positive: for rectangles apart in both directions, two negative lengths
    // would multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

QtScreenSpace QtScreenSpace::current() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return QtScreenSpace(primary ? primary->geometry() : QRect());
}

QRectF QtScreenSpace::toQt(const Rect& frame) const {
    // The bottom of the primary screen is y = 0 in window-server space.
    const double bottom = primary_.y() + primary_.height();
    // With a 1080-high primary screen at the origin, a frame with y 100 and height 50 gets the top
    // 1080 - 150 = 930.
    return {primary_.x() + frame.x, bottom - frame.maxY(), frame.width, frame.height};
}

Rect QtScreenSpace::toWindowServer(const QRectF& rect) const {
    const double bottom = primary_.y() + primary_.height();
    return {rect.x() - primary_.x(), bottom - (rect.y() + rect.height()), rect.width(), rect.height()};
}

std::vector<Rect> QtScreenSpace::screenFrames() const {
    std::vector<Rect> frames;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) frames.push_back(toWindowServer(primary->geometry()));
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) frames.push_back(toWindowServer(screen->geometry()));
    }
    return frames;
}

std::optional<Rect> QtScreenSpace::screenHolding(const Rect& frame) const {
    std::optional<Rect> best;
    double bestArea = 0;
    for (const Rect& screen : screenFrames()) {
        const double area = overlapArea(screen, frame);
        // The strict comparison gives a tie to the earlier screen, the primary first, and leaves
        // no result when nothing overlaps.
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

}  // namespace rivurazi::desktop
