#include "shell_ui/about_window.h"

#include <QVBoxLayout>

#include "shell_ui/shell_views.h"
#include "app/updater.h"
#include "platform/log_categories.h"
#include "settings_ui/tooltip_panel.h"

namespace rivurazi::ui {

AboutWindow::AboutWindow(std::unique_ptr<widgets::WindowHost> host, AppServices& services,
                         const BundleInfo& bundle)
    : HostedWindow(std::move(host)) {
    setMovableByBackground(true);
    widget().setBackgroundRole(QPalette::Window);
    widget().setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    // The updater is made on the first press, not with the window.
    Platform& platform = services.platform();
    Logger log(platform.logSink(), platform.mainBundle().identifier.value_or(""), logcat::kAbout);
    view_ = new AboutView(
        {services.mainLoop(), platform.clock(), services.workspace(),
         [&services] { services.updater().checkForUpdates(); }, tooltipPanel(services), std::move(log)},
        AboutConfiguration::fromBuild(), bundle, &contentView());
    layout->addWidget(view_);

    setContentSize(kContentSize);
    const Size frame = frameSizeForContentSize(kContentSize);
    setMinSize(frame);
    setMaxSize(frame);
}

}  // namespace rivurazi::ui
