#include "tooltip/vyn_tooltip_geometry.h"

#include <algorithm>
#include <cmath>

namespace rivurazi::ui::tooltip_geometry {

namespace {

constexpr double kJitter = 0.5;
// The text's padding inside the bubble, and the bubble's bounds.
constexpr double kPaddingX = 8;
constexpr double kPaddingY = 6;
constexpr double kMinWidth = 32;
constexpr double kMaxWidth = 260;

bool hasArea(const Rect& r) {
    return r.width > 0 && r.height > 0;
}

double overlap(const Rect& a, const Rect& b) {
    const double w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const double h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

bool rectChanged(const std::optional<Rect>& old, const Rect& now) {
    if (!old || !hasArea(*old)) return hasArea(now);
    if (!hasArea(now)) return false;
    return std::abs(old->midX() - now.midX()) > kJitter || std::abs(old->midY() - now.midY()) > kJitter ||
           std::abs(old->width - now.width) > kJitter || std::abs(old->height - now.height) > kJitter;
}

Size bubbleSize(Size text, double lineHeight) {
    const double w = std::ceil(text.width);
    const double h = std::ceil(text.height);
    return {std::min(std::max(w + 2 * kPaddingX, kMinWidth), kMaxWidth),
            std::max(h, lineHeight) + 2 * kPaddingY};
}

Rect panelFrame(const Rect& anchor, Size bubble, const Rect& visible, bool preferBelow) {
    const double pw = bubble.width + 2 * kShadowRoom;
    const double ph = bubble.height + 2 * kShadowRoom;
    const double left = visible.minX() + kScreenMargin;
    const double right = visible.maxX() - kScreenMargin;
    const double bottom = visible.minY() + kScreenMargin;
    const double top = visible.maxY() - kScreenMargin;

    // Centred on the anchor and kept inside; when the panel is wider than the room, its left
    // edge stays on screen, as that is where the text starts.
    const double x = std::min(std::max(left, right - pw), std::max(anchor.midX() - pw / 2, left));

    // Below, the bubble's top sits 8 points under the anchor; above, the panel's own margin is
    // added too, so the bubble clears the pointer that hovers over the control.
    const double inset = std::max((ph - bubble.height) / 2, 0.0);
    const double belowY = anchor.minY() - kAnchorGap - bubble.height - inset;
    const double aboveY = anchor.maxY() + kAnchorGap + inset;
    auto fits = [&](double y) { return y >= bottom && y + ph <= top; };
    const double first = preferBelow ? belowY : aboveY;
    const double second = preferBelow ? aboveY : belowY;
    double y = 0;
    if (fits(first)) {
        y = first;
    } else if (fits(second)) {
        y = second;
    } else {
        y = std::min(std::max(first, bottom), top - ph);
    }
    return {x, y, pw, ph};
}

Rect screenVisibleFrame(const std::vector<Screen>& screens, const std::optional<Rect>& hostWindow,
                        const Rect& anchor) {
    const Point centre{anchor.midX(), anchor.midY()};
    for (const Screen& s : screens) {
        if (s.frame.contains(centre)) return s.visibleFrame;
    }
    if (hostWindow) {
        const Screen* best = nullptr;
        double bestArea = 0;
        for (const Screen& s : screens) {
            const double area = overlap(s.frame, *hostWindow);
            if (area > bestArea) {
                best = &s;
                bestArea = area;
            }
        }
        if (best) return best->visibleFrame;
    }
    if (!screens.empty()) return screens.front().visibleFrame;
    return {};
}

}  // namespace rivurazi::ui::tooltip_geometry
