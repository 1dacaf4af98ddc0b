/*
 * Wraps one `AboutView` in a hosted window and fixes the window's size to it.
 */
#include "shell_ui/about_window.h"

#include <QVBoxLayout>

namespace rivurazi::ui {

AboutWindow::AboutWindow(std::unique_ptr<widgets::WindowHost> host, AboutView::Services services,
                         const BundleInfo& bundle)
    : HostedWindow(std::move(host)) {
    widget().setObjectName(QLatin1String(kWindowName));
    setMovableByBackground(true);
    widget().setBackgroundRole(QPalette::Window);
    widget().setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new AboutView(std::move(services), AboutConfiguration::fromBuild(), bundle, &contentView()));

    setContentSize(kContentSize);
    // The limits apply to the frame, so the content size is converted first; equal minimum and
    // maximum leave nothing to resize.
    const Size frame = frameSizeForContentSize(kContentSize);
    setMinSize(frame);
    setMaxSize(frame);
}

}  // namespace rivurazi::ui
