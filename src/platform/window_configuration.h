#pragma once

#include <cstdint>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/window_level.h"

namespace rivurazi {

enum class WindowStyle { borderless, titled };

// How a window takes part in spaces and the window cycle; the bits the platform uses.
enum class CollectionBehavior : std::uint32_t {
    none = 0,
    canJoinAllSpaces = 1u << 0,
    moveToActiveSpace = 1u << 1,
    stationary = 1u << 4,
    ignoresCycle = 1u << 6,
    fullScreenAuxiliary = 1u << 8,
};

constexpr CollectionBehavior operator|(CollectionBehavior a, CollectionBehavior b) {
    return static_cast<CollectionBehavior>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr std::uint32_t bits(CollectionBehavior behavior) {
    return static_cast<std::uint32_t>(behavior);
}
constexpr bool contains(CollectionBehavior set, CollectionBehavior flag) {
    return (bits(set) & bits(flag)) == bits(flag);
}

// Everything a window is made with. The defaults are those of an ordinary document window.
struct WindowConfiguration {
    Rect contentRect;  // window-server space, origin bottom-left of the primary screen, y up
    WindowStyle style = WindowStyle::titled;
    WindowLevel level = WindowLevel::normal();
    bool opaque = true;
    Color backgroundColor = Color::white();
    bool hasShadow = true;
    bool ignoresMouseEvents = false;
    bool releasedWhenClosed = true;
    bool hidesOnDeactivate = false;
    CollectionBehavior collectionBehavior = CollectionBehavior::none;
    bool canBecomeKey = true;
    bool canBecomeMain = true;

    friend bool operator==(const WindowConfiguration&, const WindowConfiguration&) = default;
};

// A borderless, transparent window that clicks go through, that never takes focus, stays on every
// space and out of the window cycle, and is only ever ordered in and out.
inline WindowConfiguration overlayWindowConfiguration(WindowLevel level) {
    WindowConfiguration c;
    c.contentRect = Rect(0, 0, 0, 0);
    c.style = WindowStyle::borderless;
    c.level = level;
    c.opaque = false;
    c.backgroundColor = Color::clear();
    c.hasShadow = false;
    c.ignoresMouseEvents = true;
    c.releasedWhenClosed = false;
    c.hidesOnDeactivate = false;
    c.collectionBehavior = CollectionBehavior::canJoinAllSpaces | CollectionBehavior::stationary |
                           CollectionBehavior::ignoresCycle;
    c.canBecomeKey = false;
    c.canBecomeMain = false;
    return c;
}

}  // namespace rivurazi
