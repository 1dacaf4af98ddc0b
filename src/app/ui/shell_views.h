#pragma once

#include <functional>
#include <memory>

#include "app/app_delegate.h"
#include "app/app_services.h"

namespace rivurazi::ui {

class VynTooltipFloatingPanelController;

// The delegate's windows as real Qt windows: the settings window and the About window. The
// settings window's closing is reported to `windowWillClose` (the delegate's, reached weakly by
// the caller, which makes the delegate after the views). Installs the tooltip panel and the
// tooltip debug window in the composition root and routes the delegate's tooltip hooks to them.
[[nodiscard]] AppViews makeShellViews(AppServices& services, std::function<void(const AppWindow&)> windowWillClose);

// The shared tooltip panel, for views that attach tooltips; null where the composition root holds
// a stand-in.
[[nodiscard]] std::shared_ptr<VynTooltipFloatingPanelController> tooltipPanel(AppServices& services);

}  // namespace rivurazi::ui
