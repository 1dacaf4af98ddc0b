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
// makes the delegate after the views). The tooltip hooks go to the composition root's controllers.
[[nodiscard]] AppViews makeShellViews(AppServices& services, BundleInfo bundle,
                                      widgets::WindowHostFactory makeWindow,
                                      std::function<void(const AppWindow&)> windowWillClose);

}  // namespace rivurazi::ui
