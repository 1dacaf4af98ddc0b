/*
 * Makes a window through the Qt window server, then finds the same object among its layer windows
 * to pass the widget on for its roles.
 */
#include "backends/macos/mac_window_server.h"

#include "backends/macos/mac_window_roles.h"

namespace rivurazi::macos {

std::shared_ptr<Window> MacWindowServer::makeWindow(const WindowConfiguration& configuration) {
    auto window = windows_.makeWindow(configuration);
    for (auto& made : windows_.layerWindows()) {
        if (static_cast<Window*>(made.get()) == window.get())
            MacWindowRoles::keep(made->widget(), configuration);
    }
    return window;
}

}  // namespace rivurazi::macos
