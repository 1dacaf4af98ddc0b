// Where there is no X server at all (a Mac), every window role call does nothing.
#include "backends/desktop/drawing/x11_window_roles.h"

namespace rivurazi::desktop {

bool X11WindowRoles::isX11() {
    return false;
}

void X11WindowRoles::offerOnlyClose(QWidget&) {}

void X11WindowRoles::bringToCurrentDesktop(QWidget&, bool) {}

std::optional<QColor> X11WindowRoles::systemTrayForeground() {
    return std::nullopt;
}

std::optional<QRect> X11WindowRoles::areaLeftByStruts(const QRect&, qreal) {
    return std::nullopt;
}

std::optional<QMargins> X11WindowRoles::frameExtents(const QWidget&) {
    return std::nullopt;
}

void X11WindowRoles::assign(QWidget&, Role) {}

std::optional<bool> X11WindowRoles::hasCompositingManager() {
    return std::nullopt;
}

}  // namespace rivurazi::desktop
