#pragma once

#include <optional>

class QWidget;

namespace rivurazi::desktop {

// What Qt's window flags cannot say to an X11 window manager, written as EWMH properties on the
// native window. Unmanaged windows (the overlays, the Dock) need none of this: Qt makes them
// override-redirect. On any other platform (Wayland, offscreen) every call does nothing.
class X11WindowRoles {
  public:
    enum class Role {
        // A dock-type window across the top of the screen that reserves its height: no frame, on
        // every workspace, above ordinary windows, in no task bar or pager.
        topPanel,
        // An ordinary titled window of an agent: managed, but in no task bar.
        agentWindow,
        // An ordinary titled window, listed in the task bar.
        appWindow,
    };

    [[nodiscard]] static bool isX11();
    // Gives `window` (a top-level widget) its role, kept across hides and shows: a window manager
    // drops a window's states when it is withdrawn, so they are written again before each map.
    static void assign(QWidget& window, Role role);
    // Whether a compositing manager owns the screen's _NET_WM_CM_S<n> selection; none off X11.
    [[nodiscard]] static std::optional<bool> hasCompositingManager();
};

}  // namespace rivurazi::desktop
