/*
 * Builds the window settings shared by overlays, leaving only the level to the caller.
 */
#include "overlay/overlay_window_configuration.h"

namespace rivurazi {

WindowConfiguration overlayWindowConfiguration(WindowLevel level) {
    WindowConfiguration c;
    // Starts without a size; the indicator window sets its real frame when it applies dots.
    c.contentRect = Rect(0, 0, 0, 0);
    c.style = WindowStyle::borderless;
    c.level = level;
    c.opaque = false;
    c.backgroundColor = Color::clear();
    c.hasShadow = false;
    c.ignoresMouseEvents = true;
    c.releasedWhenClosed = false;
    // The overlay has to stay up while other applications are active.
    c.hidesOnDeactivate = false;
    c.collectionBehavior = CollectionBehavior::canJoinAllSpaces | CollectionBehavior::stationary |
                           CollectionBehavior::ignoresCycle;
    c.canBecomeKey = false;
    c.canBecomeMain = false;
    return c;
}

}  // namespace rivurazi
