#include "app/ui/shell_views.h"

#include "app/ui/about_window.h"
#include "settings_ui/settings_window.h"

namespace rivurazi::ui {

AppViews makeShellViews(AppServices& services, BundleInfo bundle, widgets::WindowHostFactory makeWindow,
                        std::function<void(const AppWindow&)> windowWillClose) {
    AppViews views;
    views.makeSettingsWindow = [makeWindow, windowWillClose]() -> std::shared_ptr<AppWindow> {
        auto window = std::make_shared<SettingsWindow>(makeWindow());
        window->setWillClose(windowWillClose);
        return window;
    };
    // The About window has no delegate: its closing changes nothing.
    views.makeAboutWindow = [makeWindow, bundle = std::move(bundle)]() -> std::shared_ptr<AppWindow> {
        return std::make_shared<AboutWindow>(makeWindow(), bundle);
    };
    // The tooltip kit's controllers live in the composition root, made on first use.
    views.hideTooltipPanel = [&services] { services.tooltipPanelController()->hide(); };
    views.openTooltipDebugWindow = [&services] { services.tooltipDebugWindowController()->show(); };
    return views;
}

}  // namespace rivurazi::ui
