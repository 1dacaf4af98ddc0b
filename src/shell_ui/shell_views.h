#pragma once

#include <functional>
#include <memory>

#include "app/app_delegate.h"
#include "platform/bundle_info.h"
#include "widgets/window_host.h"

namespace rivurazi {
class AppServices;
}

namespace rivurazi::ui {

class VynTooltipDebugWindowController;
class VynTooltipFloatingPanelController;

// The views' half of the composition root: the delegate's windows as real Qt windows, each made
// in a window that `makeWindow` makes (the program's is the desktop shell's), each view handed a
// context of exactly what it uses; and the tooltip kit's two process-wide controllers, each made
// on first use and kept to the end. It outlives the delegate it wires.
class ShellViews {
  public:
    ShellViews(AppServices& services, BundleInfo bundle, widgets::WindowHostFactory makeWindow);
    ~ShellViews();
    ShellViews(const ShellViews&) = delete;
    ShellViews& operator=(const ShellViews&) = delete;

    // The delegate's hooks. The settings window's closing is reported to `windowWillClose` (the
    // delegate's, reached weakly by the caller, which makes the delegate after the views).
    [[nodiscard]] AppViews appViews(std::function<void(const AppWindow&)> windowWillClose);

    // The one panel all tooltips share.
    [[nodiscard]] std::shared_ptr<VynTooltipFloatingPanelController> tooltipPanel();
    // The "Vyn Tooltip Debug" window's controller.
    [[nodiscard]] VynTooltipDebugWindowController& tooltipDebugWindow();

  private:
    std::shared_ptr<AppWindow> makeSettingsWindow(
        const std::function<void(const AppWindow&)>& windowWillClose);
    std::shared_ptr<AppWindow> makeAboutWindow();

    AppServices& services_;
    BundleInfo bundle_;
    widgets::WindowHostFactory makeWindow_;
    std::shared_ptr<VynTooltipFloatingPanelController> tooltipPanel_;
    std::unique_ptr<VynTooltipDebugWindowController> tooltipDebugWindow_;
};

}  // namespace rivurazi::ui
