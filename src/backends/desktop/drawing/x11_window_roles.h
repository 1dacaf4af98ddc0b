#pragma once

#include <QColor>
#include <QMargins>
#include <QRect>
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
    // Only moving and closing are offered for `window` (no resizing, minimising or maximising),
    // as far as the window manager honours the Motif hints, and an empty title stays empty
    // (Qt would write the program's name instead). Kept across hides and shows, as the roles are.
    static void offerOnlyClose(QWidget& window);
    // Brings a mapped, managed window to the current workspace and, if `activate`, asks the
    // window manager to raise and focus it, as a task bar does; a window on every workspace
    // stays there.
    static void bringToCurrentDesktop(QWidget& window, bool activate);
    // The text colour the system tray asks its icons to use (_NET_SYSTEM_TRAY_COLORS); none
    // when there is no tray or it names none.
    [[nodiscard]] static std::optional<QColor> systemTrayForeground();
    // What the desktop's panels leave free of `screen` (device-independent pixels), from the
    // struts they reserve, for window managers that publish no work area; none off X11.
    [[nodiscard]] static std::optional<QRect> areaLeftByStruts(const QRect& screen, qreal devicePixelRatio);
    // The frame the window manager put around `window` (_NET_FRAME_EXTENTS); none until it said.
    [[nodiscard]] static std::optional<QMargins> frameExtents(const QWidget& window);
    // Gives `window` (a top-level widget) its role, kept across hides and shows: a window manager
    // drops a window's states when it is withdrawn, so they are written again before each map.
    static void assign(QWidget& window, Role role);
    // Whether a compositing manager owns the screen's _NET_WM_CM_S<n> selection; none off X11.
    [[nodiscard]] static std::optional<bool> hasCompositingManager();
};

}  // namespace rivurazi::desktop
