#pragma once

#include <functional>

#include "app/app_delegate.h"
#include "app/app_services.h"
#include "platform/bundle_info.h"
#include "widgets/window_host.h"

namespace rivurazi::ui {

// The delegate's windows as real Qt windows: the settings window and the About window, each in a
// window that `makeWindow` makes (the program's is the desktop shell's). The settings window's
// closing is reported to `windowWillClose` (the delegate's, reached weakly by the caller, which
// makes the delegate after the views). Installs the shared tooltip panel and the tooltip debug
// window as the composition root's controllers, and sends the delegate's tooltip hooks to them.
[[nodiscard]] AppViews makeShellViews(AppServices& services, BundleInfo bundle,
                                      widgets::WindowHostFactory makeWindow,
                                      std::function<void(const AppWindow&)> windowWillClose);

}  // namespace rivurazi::ui
