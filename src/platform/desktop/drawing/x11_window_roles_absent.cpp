// Where there is no X server at all (a Mac), every window role call does nothing.
#include "platform/desktop/drawing/x11_window_roles.h"

namespace rivurazi::desktop {

bool X11WindowRoles::isX11() {
    return false;
}

void X11WindowRoles::assign(QWidget&, Role) {}

std::optional<bool> X11WindowRoles::hasCompositingManager() {
    return std::nullopt;
}

}  // namespace rivurazi::desktop
