// Rivurazi on this desktop: the Qt platform over a simulated Dock, the program's services and its
// application delegate. Log lines go to standard error as "[category] message".
#include <QApplication>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/app_delegate.h"
#include "apple_indicators/real_dock_apple_process_indicator_driver.h"
#include "backends/desktop/defaults/defaults_file.h"
#include "backends/desktop/defaults/defaults_location.h"
#include "backends/desktop/defaults/regular_file.h"
#include "backends/desktop/desktop_platform.h"
#include "backends/desktop/dock/dock_host.h"
#include "backends/desktop/shell/qt_app_window.h"
#include "backends/desktop/shell/single_instance.h"
#include "desktop_main/desktop_scenario.h"
#include "desktop_main/launch_options.h"
#include "desktop_main/offscreen_screens.h"
#include "desktop_main/quit_signals.h"
#include "desktop_main/screen_capture.h"
#include "desktop_main/settled_capture.h"
#include "shell_ui/shell_program.h"
#include "widgets/program_icon.h"

namespace {

using namespace rivurazi;
using namespace rivurazi::desktop;

// Before the QApplication: the offscreen desktop gets the scenario's screens.
std::optional<std::filesystem::path> configureOffscreen(const LaunchOptions& options,
                                                        const sim::Scenario& scenario) {
    if (!options.configureOffscreen) return std::nullopt;
    std::string error;
    auto config = OffscreenScreens::writeConfig(scenario.screens, &error);
    if (!config) {
        std::cerr << "rivurazi: cannot set up the offscreen screens (" << error << "); using Qt's own\n";
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::nullopt;
    }
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(OffscreenScreens::platformArgument(*config)));
    return config;
}

// The offscreen platform warns whenever a window that stays on top is shown; it has no stacking
// to do, and the warning would drown the program's own lines.
QtMessageHandler previousMessageHandler = nullptr;
void quietOffscreenStacking(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message == QLatin1String("This plugin does not support raise()")) return;
    if (previousMessageHandler) previousMessageHandler(type, context, message);
}

// The lock that keeps a second interactive program away, in the settings folder (made 0700 when
// missing); empty when there is none.
QString instanceGuardPath() {
    auto guard = DefaultsLocation::instanceGuard();
    if (!guard) return {};
    (void)RegularFile::makeFolders(guard->parent_path());  // a failure shows when the lock cannot be taken
    return QString::fromStdString(guard->string());
}

bool showsProcessIndicators(const DefaultsReadResult& read) {
    auto it = read.decoded.values.find(kShowProcessIndicatorsKey);
    return !read.ioError && (it == read.decoded.values.end() || it->second.asBool() != false);
}

// The restore at quit writes the Dock's preference; when that could not be done (a full disk,
// a file that cannot be replaced) the user hears why their Dock has no indicators.
void reportUnrestoredIndicators() {
    auto file = DefaultsFile::forDomain(DockHost::kPreferencesDomain);
    if (!file) return;
    auto read = file->read();
    if (showsProcessIndicators(read)) return;
    std::cerr << "rivurazi: the Dock's own indicators could not be switched back on ("
              << (read.ioError ? "cannot read " + file->path().string() + ": " + *read.ioError
                               : file->path().string() + " still says they are off")
              << "); they stay off until that is mended and Rivurazi starts again\n";
}

// A terminate signal that comes while the program starts ends it at once, writing the Dock's
// indicators on as the terminate path would (a scenario, or a program killed before, may have
// left them off). No Dock process of ours runs yet to restart. Runs on the early quit's thread:
// the file is found beforehand, as the environment may be changing meanwhile.
int endBeforeLaunch(std::optional<DefaultsFile>& file) {
    if (!file) return 0;
    auto result = file->update([](ValueMap& values, const DefaultsReadResult&) {
        values.insert_or_assign(kShowProcessIndicatorsKey, Value(true));
    });
    if (!result.ok) {
        std::cerr << "rivurazi: the Dock's own indicators could not be switched back on ("
                  << result.error.value_or("")
                  << "); they stay off until that is mended and Rivurazi starts again\n";
    }
    return 0;
}

bool capture(DesktopPlatform& platform, const std::filesystem::path& path) {
    auto error = ScreenCapture::writePng(ScreenCapture::primaryScreen(platform.screenWindows()), path);
    if (error) {
        std::cerr << "rivurazi: capture failed: " << *error << "\n";
        return false;
    }
    std::cout << path.string() << std::endl;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a SIGTERM from here on switches the Dock's indicators back on (during the
    // start through the early quit, then through the terminate path) instead of killing the
    // program with them perhaps still hidden.
    QuitSignals::catchEarly();
    auto dockFile = DefaultsFile::forDomain(DockHost::kPreferencesDomain, DefaultsFile::Oversized::keepAside);
    std::optional<EarlyQuit> earlyQuit(std::in_place, [&dockFile] { return endBeforeLaunch(dockFile); });
    auto parsed = LaunchOptions::read(LaunchOptions::processEnvironment());
    if (!parsed.options) {
        std::cerr << "rivurazi: " << parsed.error << "\n";
        return 2;
    }
    const LaunchOptions options = *parsed.options;
    auto scenario = options.scenarioPath ? DesktopScenario::readFile(*options.scenarioPath)
                                         : sim::Scenario::Parsed{DesktopScenario::builtIn(), {}};
    if (!scenario.scenario) {
        std::cerr << "rivurazi: " << scenario.error << "\n";
        return 2;
    }

    const auto offscreenConfig = configureOffscreen(options, *scenario.scenario);
    if (options.headless) previousMessageHandler = qInstallMessageHandler(quietOffscreenStacking);
    QApplication app(argc, argv);
    if (offscreenConfig) {
        std::error_code ignored;
        std::filesystem::remove(*offscreenConfig, ignored);
    }
    // Closing a window never ends an agent; only the terminate path does.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window inherits it, so window managers and task bars show it.
    QApplication::setWindowIcon(widgets::programIcon());

    // One interactive program per user: a second start asks the running one to reopen and ends.
    // A capture is a one-off picture of its own simulated Mac, so it takes no part in that.
    std::function<void()> reopen;
    std::optional<SingleInstance> instance;
    if (!options.capturePath) {
        instance.emplace(SingleInstance::defaultSocketPath(), instanceGuardPath());
        switch (instance->start([&reopen] {
            if (reopen) reopen();
        })) {
            case SingleInstance::Start::primary:
                break;
            case SingleInstance::Start::reopenedRunning:
                return 0;
            case SingleInstance::Start::unreachable:
                std::cerr << "rivurazi: another Rivurazi runs but cannot be asked to open its settings ("
                          << instance->reason().toStdString() << "); ending\n";
                return 1;
            case SingleInstance::Start::unavailable:
                if (!instance->isGuarded()) {
                    std::cerr << "rivurazi: cannot make sure that no other Rivurazi runs ("
                              << instance->reason().toStdString() << "); ending\n";
                    return 1;
                }
                std::cerr << "rivurazi: cannot use the single-instance socket ("
                          << instance->reason().toStdString()
                          << "); running without it, so a later start ends instead of opening the settings\n";
                break;
        }
    }

    DesktopPlatform platform;
    // A scenario file describes the whole Dock; the built-in one keeps what the user set.
    platform.loadScenario(*scenario.scenario, options.scenarioPath ? DockHost::PreferenceWrite::all
                                                                   : DockHost::PreferenceWrite::onlyMissing);
    ui::ShellProgram program(platform, [] { return std::make_unique<QtAppWindow>(); });
    const std::shared_ptr<AppDelegate>& delegate = program.delegate();
    reopen = [&delegate] { delegate->applicationShouldHandleReopen(false); };
    // `rivurazi-defaults restart-dock`: the stand-in's own "killall Dock"; no process is run.
    if (instance) {
        instance->setRestartDock([&platform] { platform.dockHost().restartDock(); });
        instance->setLog([log = Logger(platform.logSink(), platform.mainBundle().identifier.value_or(""),
                                       DesktopPlatform::kDesktopLogCategory)](const QString& line) {
            log.log("%{public}s", line.toStdString());
        });
    }
    platform.desktopApplication().setTerminateHandler([&delegate] {
        delegate->applicationWillTerminate();
        reportUnrestoredIndicators();
    });
    earlyQuit.reset();  // from here a signal goes through the terminate path on the main loop
    QuitSignals quitSignals([&platform](int) { platform.application().terminate(); });

    int status = 0;
    std::optional<SettledCapture> capturing;
    if (options.capturePath) {
        capturing.emplace(platform.dockHost(), platform.mainLoop(), platform.clock(),
                          seconds(options.captureAfter), [&] {
                              if (!capture(platform, *options.capturePath)) status = 1;
                              platform.application().terminate();
                          });
    }
    platform.mainLoop().post([&delegate] { delegate->applicationDidFinishLaunching(); });
    QApplication::exec();
    return status;
}
