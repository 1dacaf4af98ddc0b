// Rivurazi on a Mac: the macOS platform over the real Dock, the program's services and its
// application delegate, with Qt's event loop as the main run loop.
#include <QApplication>

#include "app/app_delegate.h"
#include "backends/desktop/shell/qt_app_window.h"
#include "backends/macos/mac_platform.h"
#include "shell_ui/shell_program.h"

using namespace rivurazi;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Closing a window never ends an agent; only the terminate path does.
    QApplication::setQuitOnLastWindowClosed(false);

    macos::MacPlatform platform;
    ui::ShellProgram program(platform, [] { return std::make_unique<desktop::QtAppWindow>(); });
    const std::shared_ptr<AppDelegate>& delegate = program.delegate();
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
