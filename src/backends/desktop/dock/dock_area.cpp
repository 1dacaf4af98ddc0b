#include "backends/desktop/dock/dock_area.h"

#include <algorithm>

namespace rivurazi::desktop {

namespace {

// Window-server and accessibility space share x; y flips about the primary screen's height.
Rect flipped(const Rect& r, double primaryHeight) {
    return Rect(r.x, primaryHeight - r.maxY(), r.width, r.height);
}

bool tellsWorkArea(const Screen& s) {
    return s.visibleFrame != s.frame && !s.visibleFrame.isEmpty();
}

// The area without the side of it that the list sits on: the side the list is nearest to.
Rect withoutDockSide(const Rect& area, const Rect& list) {
    const double bottom = area.maxY() - list.maxY();
    const double left = list.minX() - area.minX();
    const double right = area.maxX() - list.maxX();
    Rect out = area;
    if (bottom <= left && bottom <= right) {
        out.height = std::max(0.0, std::min(area.maxY(), list.minY()) - area.minY());
    } else if (left <= right) {
        const double minX = std::max(area.minX(), list.maxX());
        out.x = minX;
        out.width = std::max(0.0, area.maxX() - minX);
    } else {
        out.width = std::max(0.0, std::min(area.maxX(), list.minX()) - area.minX());
    }
    return out;
}

}  // namespace

std::optional<Rect> DockArea::of(const std::vector<Screen>& desktopScreens) {
    if (desktopScreens.empty() || !tellsWorkArea(desktopScreens.front())) return std::nullopt;
    const Screen& primary = desktopScreens.front();
    return flipped(primary.visibleFrame, primary.frame.height);
}

std::vector<Screen> DockArea::reported(const std::vector<Screen>& desktopScreens,
                                       const std::vector<Screen>& hints, std::optional<Rect> list) {
    std::vector<Screen> out = desktopScreens;
    for (std::size_t i = 0; i < out.size(); ++i) {
        Screen& s = out[i];
        const bool hinted = !tellsWorkArea(s) && i < hints.size() && hints[i].frame == s.frame;
        if (hinted) {
            s.visibleFrame = hints[i].visibleFrame;
            continue;
        }
        if (!tellsWorkArea(s)) s.visibleFrame = s.frame;
        // The Dock sits on the primary screen only.
        if (i != 0 || !list || list->isEmpty()) continue;
        const double height = s.frame.height;
        s.visibleFrame = flipped(withoutDockSide(flipped(s.visibleFrame, height), *list), height);
    }
    return out;
}

}  // namespace rivurazi::desktop
