#pragma once

#include <optional>
#include <vector>

#include "platform/geometry.h"
#include "platform/screens.h"

// Where a tooltip goes, in window-server space (y up). Pure: no widgets, no screens of Qt's.
namespace rivurazi::ui::tooltip_geometry {

// Room for the bubble's shadow on every side of the panel.
inline constexpr double kShadowRoom = 16;
// Between the anchor's edge and the bubble's.
inline constexpr double kAnchorGap = 8;
// Kept free along every edge of the screen's visible frame.
inline constexpr double kScreenMargin = 4;

// Whether an anchor moved or resized enough to place the tooltip again. Absent `old` stands for
// "never placed": then any non-empty rectangle counts as a change.
[[nodiscard]] bool rectChanged(const std::optional<Rect>& old, const Rect& now);

// The bubble around a text whose laid-out box measures `text` (unrounded), in a font whose line
// is `lineHeight` tall (ascent + descent + 2).
[[nodiscard]] Size bubbleSize(Size text, double lineHeight);

// The panel (bubble plus shadow room) for a bubble of `bubble` next to `anchor`, inside the
// visible frame `visible`: below the anchor (or above when `preferBelow` is false), on the other
// side when the preferred one has no room, pushed inside the screen when neither has.
[[nodiscard]] Rect panelFrame(const Rect& anchor, Size bubble, const Rect& visible, bool preferBelow);

// The visible frame of the first screen holding the anchor's centre; else of the screen that
// holds most of the host window; else of the first screen; else the zero rectangle.
[[nodiscard]] Rect screenVisibleFrame(const std::vector<Screen>& screens,
                                      const std::optional<Rect>& hostWindow, const Rect& anchor);

}  // namespace rivurazi::ui::tooltip_geometry
