// Rivurazi on a Mac: the macOS platform over the real Dock, the program's services and its
// application delegate, with Qt's event loop as the main run loop.
#include <QApplication>

#include "app/app_delegate.h"
#include "app/app_services.h"
#include "shell_ui/shell_views.h"
#include "backends/macos/mac_platform.h"
#include "backends/desktop/shell/qt_app_window.h"

using namespace rivurazi;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Closing a window never ends an agent; only the terminate path does.
    QApplication::setQuitOnLastWindowClosed(false);

    macos::MacPlatform platform;
    AppServices services(platform);
    std::weak_ptr<AppDelegate> weakDelegate;
    auto delegate = AppDelegate::make(services, ui::makeShellViews(
                                                    services, platform.mainBundle(),
                                                    [] { return std::make_unique<desktop::QtAppWindow>(); },
                                                    [&weakDelegate](const AppWindow& window) {
                                                        if (auto d = weakDelegate.lock())
                                                            d->windowWillClose(window);
                                                    }));
    weakDelegate = delegate;
    platform.macApplication().setReopenHandler(
        [&delegate] { delegate->applicationShouldHandleReopen(false); });
    platform.macApplication().setTerminateHandler([&delegate] { delegate->applicationWillTerminate(); });
    // A logout or a Quit from outside ends Qt's loop without our terminate path: the Dock's own
    // indicators are switched back on here then.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&platform, &delegate] {
        if (!platform.macApplication().isTerminating()) delegate->applicationWillTerminate();
    });

    platform.mainLoop().post([&platform, &delegate] {
        platform.macApplication().setReopenHandler(
            [&delegate] { delegate->applicationShouldHandleReopen(false); });
        delegate->applicationDidFinishLaunching();
    });
    QApplication::exec();
    return 0;
}
