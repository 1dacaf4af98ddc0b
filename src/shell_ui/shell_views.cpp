#include "shell_ui/shell_views.h"

#include "shell_ui/about_window.h"
#include "settings_ui/background_tab.h"
#include "settings_ui/dots_tab.h"
#include "settings_ui/general_tab.h"
#include "settings_ui/settings_view.h"
#include "settings_ui/settings_window.h"
#include "settings_ui/tooltip_panel.h"
#include "tooltip/vyn_tooltip_debug_window_controller.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "widgets/frame_pacer.h"

namespace rivurazi::ui {

AppViews makeShellViews(AppServices& services, BundleInfo bundle, widgets::WindowHostFactory makeWindow,
                        std::function<void(const AppWindow&)> windowWillClose) {
    Platform& platform = services.platform();
    services.setTooltipPanelFactory([&platform] {
        return std::make_shared<VynTooltipFloatingPanelController>(platform.mainLoop(), platform.screens());
    });
    services.setTooltipDebugWindowFactory([] { return std::make_shared<VynTooltipDebugWindowController>(); });

    AppViews views;
    views.makeSettingsWindow = [&services, makeWindow, windowWillClose]() -> std::shared_ptr<AppWindow> {
        auto window = std::make_shared<SettingsWindow>(makeWindow());
        // Its previews follow a draft as fast as the editor's controls move: once a frame.
        widgets::FramePacer::install(window->widget(), services.mainLoop());
        window->setWillClose(windowWillClose);
        window->setPage(
            SettingsTab::general,
            new SettingsView(SettingsTab::general, new GeneralSettingsTab(services, tooltipPanel(services))));
        window->setPage(SettingsTab::background,
                        new SettingsView(SettingsTab::background,
                                         new BackgroundSettingsTab(services, tooltipPanel(services))));
        window->setPage(SettingsTab::dots,
                        new SettingsView(SettingsTab::dots, new DotsSettingsTab(services)));
        return window;
    };
    // The About window has no delegate: its closing changes nothing.
    views.makeAboutWindow = [makeWindow, &services,
                             bundle = std::move(bundle)]() -> std::shared_ptr<AppWindow> {
        return std::make_shared<AboutWindow>(makeWindow(), services, bundle);
    };
    // The tooltip kit's controllers live in the composition root, made on first use.
    views.hideTooltipPanel = [&services] { services.tooltipPanelController()->hide(); };
    views.openTooltipDebugWindow = [&services] { services.tooltipDebugWindowController()->show(); };
    return views;
}

}  // namespace rivurazi::ui
