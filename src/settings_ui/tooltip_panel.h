#pragma once

#include <memory>

#include "app/app_services.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"

namespace rivurazi::ui {

// The shared tooltip panel, for the views that attach tooltips; null while the composition root
// holds a stand-in (no views' wiring), and the controls then carry no tooltips.
[[nodiscard]] inline std::shared_ptr<VynTooltipFloatingPanelController> tooltipPanel(AppServices& services) {
    return std::dynamic_pointer_cast<VynTooltipFloatingPanelController>(services.tooltipPanelController());
}

}  // namespace rivurazi::ui
