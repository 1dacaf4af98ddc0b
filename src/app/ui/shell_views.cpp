#include "app/ui/shell_views.h"

#include "app/ui/about_window.h"
#include "app/ui/settings_window.h"

namespace rivurazi::ui {

AppViews makeShellViews(BundleInfo bundle, std::function<void(const AppWindow&)> windowWillClose) {
    AppViews views;
    views.makeSettingsWindow = [windowWillClose]() -> std::shared_ptr<AppWindow> {
        auto window = std::make_shared<SettingsWindow>();
        window->setWillClose(windowWillClose);
        return window;
    };
    // The About window has no delegate: its closing changes nothing.
    views.makeAboutWindow = [bundle = std::move(bundle)]() -> std::shared_ptr<AppWindow> {
        return std::make_shared<AboutWindow>(bundle);
    };
    return views;
}

}  // namespace rivurazi::ui
