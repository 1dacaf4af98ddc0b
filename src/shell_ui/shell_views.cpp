/*
 * Makes the windows that the application delegate asks for, together with the tooltip controllers.
 * appViews() returns callbacks that capture this object, so it has to outlive them, and no window
 * is built until one is called. Each window call takes a fresh host from the factory, while a
 * single tooltip panel, made on first need, is passed to both kinds of window. The settings pages
 * are handed over as factories too, each closing over just the services its tab needs.
 */
#include "shell_ui/shell_views.h"

#include <vector>

#include "app/app_services.h"
#include "app/updater.h"
#include "platform/log_categories.h"
#include "settings/app_settings.h"
#include "settings_ui/background_tab.h"
#include "settings_ui/dots_tab.h"
#include "settings_ui/general_tab.h"
#include "settings_ui/per_app_indicator_colors_editor.h"
#include "settings_ui/settings_page.h"
#include "settings_ui/settings_window.h"
#include "settings_ui/style_editor_sheet.h"
#include "shell_ui/about_window.h"
#include "tooltip/vyn_tooltip_debug_window_controller.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "widgets/frame_pacer.h"

namespace rivurazi::ui {

namespace {

// The settings window's pages, in the order of its tabs.
std::vector<SettingsPage> settingsPages(AppServices& services,
                                        const std::shared_ptr<VynTooltipFloatingPanelController>& panel) {
    // The factories hold the services by reference and the panel by shared pointer: the services
    // must outlive the settings window, while the panel is kept alive by the factories themselves.
    auto general = [&services, panel]() -> QWidget* {
        // The updater is made on the first press, not with the tab.
        GeneralTabModel::Services model{*services.settings(), services.mainLoop(), services.launchAtLogin(),
                                        [&services] { services.updater().checkForUpdates(); }};
        return new GeneralSettingsTab({std::move(model), panel});
    };
    auto background = [&services, panel]() -> QWidget* {
        // The tab gets a ready-made way to open the editor and supplies only the host, the request
        // and what to do on closing; the editor's own services are bound here.
        auto present = [&services, panel](QWidget& host, const StyleEditorRequest& request,
                                          std::function<void()> closed) {
            presentStyleEditor(host, {services.settings(), services.mainLoop(), panel}, request,
                               std::move(closed));
        };
        return new BackgroundSettingsTab({*services.settings(), services.mainLoop(), panel, present});
    };
    auto dots = [&services, panel]() -> QWidget* {
        auto makeEditor = [&services, panel](QWidget& parent) -> QDialog* {
            return new PerAppIndicatorColorsEditor(
                {*services.settings(), services.workspace(), services.mainLoop(), panel}, &parent);
        };
        return new DotsSettingsTab({*services.settings(), services.mainLoop(), panel, makeEditor});
    };
    return {
        {SettingsTab::general, general}, {SettingsTab::background, background}, {SettingsTab::dots, dots}};
}

}  // namespace

ShellViews::ShellViews(AppServices& services, BundleInfo bundle, widgets::WindowHostFactory makeWindow)
    : services_(services), bundle_(std::move(bundle)), makeWindow_(std::move(makeWindow)) {}

// Defined here because the tooltip debug controller is only forward-declared in the header, and
// its unique pointer needs the full type to delete it.
ShellViews::~ShellViews() = default;

AppViews ShellViews::appViews(std::function<void(const AppWindow&)> windowWillClose) {
    AppViews views;
    // The closure keeps the callback and passes it on by const reference, so it is still there for
    // the next settings window.
    views.makeSettingsWindow = [this, windowWillClose = std::move(windowWillClose)] {
        return makeSettingsWindow(windowWillClose);
    };
    // The About window has no delegate: its closing changes nothing.
    views.makeAboutWindow = [this] { return makeAboutWindow(); };
    // Goes through the accessor, so a call made before any window exists creates the panel and
    // then hides it.
    views.hideTooltipPanel = [this] { tooltipPanel()->hide(); };
    views.openTooltipDebugWindow = [this] { tooltipDebugWindow().presentCatalogWindow(); };
    return views;
}

std::shared_ptr<VynTooltipFloatingPanelController> ShellViews::tooltipPanel() {
    if (!tooltipPanel_) {
        Platform& platform = services_.platform();
        tooltipPanel_ =
            std::make_shared<VynTooltipFloatingPanelController>(platform.mainLoop(), platform.screens());
    }
    return tooltipPanel_;
}

VynTooltipDebugWindowController& ShellViews::tooltipDebugWindow() {
    if (!tooltipDebugWindow_) tooltipDebugWindow_ = std::make_unique<VynTooltipDebugWindowController>();
    return *tooltipDebugWindow_;
}

std::shared_ptr<AppWindow> ShellViews::makeSettingsWindow(
    const std::function<void(const AppWindow&)>& windowWillClose) {
    auto window = std::make_shared<SettingsWindow>(makeWindow_(), settingsPages(services_, tooltipPanel()));
    // Its previews follow a draft as fast as the editor's controls move: once a frame.
    widgets::FramePacer::install(window->widget(), services_.mainLoop());
    // Set before the window is handed out, so the caller cannot close it without the callback
    // being in place.
    window->setWillClose(windowWillClose);
    return window;
}

std::shared_ptr<AppWindow> ShellViews::makeAboutWindow() {
    Platform& platform = services_.platform();
    // A bundle without an identifier logs under an empty one.
    Logger log(platform.logSink(), platform.mainBundle().identifier.value_or(""), logcat::kAbout);
    // The updater is made on the first press, not with the window.
    AboutView::Services services{platform.mainLoop(),  platform.clock(),
                                 platform.workspace(), [&s = services_] { s.updater().checkForUpdates(); },
                                 tooltipPanel(),       std::move(log)};
    return std::make_shared<AboutWindow>(makeWindow_(), std::move(services), bundle_);
}

}  // namespace rivurazi::ui
