#include "backends/desktop/desktop_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QThread>
#include <QUrl>

#include "backends/desktop/drawing/x11_window_roles.h"
#include "backends/desktop/shell/menu_bar_status_bar.h"
#include "build_config.h"

namespace rivurazi::desktop {

namespace {

constexpr const char* kAppName = build::kProductName;

// Web and mail links open in the user's own programs; nothing opens without a display, and no
// other kind of URL (files, programs) is handed on.
bool openOnThisDesktop(const Url& url) {
    const auto scheme = url.scheme();
    if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url.text()), QUrl::StrictMode));
}

// The system tray where the desktop has one, else a menu-bar strip of our own.
std::unique_ptr<StatusBar> makeStatusBar() {
    if (QSystemTrayIcon::isSystemTrayAvailable()) return std::make_unique<TrayStatusBar>();
    return std::make_unique<MenuBarStatusBar>();
}

std::string ownExecutable() {
    if (!QCoreApplication::instance()) return {};
    return QCoreApplication::applicationFilePath().toStdString();
}

}  // namespace

BundleInfo DesktopPlatform::defaultBundle() {
    return BundleInfo{build::kBundleIdentifier, build::kShortVersion, build::kBuildNumber};
}

DesktopPlatform::DesktopPlatform() : DesktopPlatform(Options{}) {}

DesktopPlatform::DesktopPlatform(Options options)
    : QtPlatform(options.bundle, build::kBundleIdentifier, options.log, makeStatusBar()),
      // A settings slider writes on every step; the main thread never waits for the disk.
      defaults_(mainBundle().identifier.value_or(""), notificationCenter(), logSink(), &darwin_,
                FileUserDefaults::Writes::behind),
      loginItems_(options.programPath.empty() ? ownExecutable() : options.programPath),
      dock_(mainLoop(), logSink()),
      privacyPane_(
          kAppName, [this] { return dock_.accessibility().isProcessTrusted(); },
          [this](bool trusted) { dock_.setTrusted(trusted); }),
      trustPrompt_(kAppName, [this] { privacyPane_.show(); }) {
    dock_.screens().setMouseSource([] { return QtScreenList::mouseLocation(); });
    dock_.workspace().setExternalOpener([this](const Url& url) { return openUrl(url); });
    // The prompt is the system's, shown on the main thread, at most once per process.
    dock_.accessibility().setPrompt([this] {
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) trustPrompt_.request();
    });
    loadScenario(sim::Scenario::standard(), DockHost::PreferenceWrite::onlyMissing);
    dockWindow_ = std::make_unique<DockWindow>(dock_, windowServer_);
    screenList_ = std::make_unique<QtScreenList>([this] { screensChanged(); });
    warnWithoutCompositor();
}

void DesktopPlatform::warnWithoutCompositor() {
    // Without one, X11 draws every transparent pixel of a window black.
    if (X11WindowRoles::hasCompositingManager().value_or(true)) return;
    Logger(logSink(), build::kBundleIdentifier, kDesktopLogCategory).log(kNoCompositorLine);
}

// The Dock's window and the screen watch go before the Dock they show. Every path out of the
// program (Quit, SIGINT, SIGTERM, the capture) ends here, so every setting reaches the disk.
DesktopPlatform::~DesktopPlatform() {
    defaults_.flush();
    screenList_.reset();
    dockWindow_.reset();
}

void DesktopPlatform::loadScenario(const sim::Scenario& scenario, DockHost::PreferenceWrite write) {
    visibleFrameHints_ = scenario.screens;
    auto onThisDesktop = scenario;
    onThisDesktop.screens = QtScreenList::current(visibleFrameHints_);
    QtScreenList::moveMouse(scenario.mouse);
    dock_.setScreens(QtScreenList::current(), visibleFrameHints_);
    dock_.load(onThisDesktop, write);
    if (dockWindow_) dockWindow_->refresh();
}

bool DesktopPlatform::openUrl(const Url& url) {
    if (privacyPane_.open(url.text())) return true;
    return openOnThisDesktop(url);
}

std::vector<std::shared_ptr<Window>> DesktopPlatform::screenWindows() const {
    auto windows = windowServer_.windows();
    if (auto* strip = dynamic_cast<MenuBarStatusBar*>(ownStatusBar()))
        windows.push_back(strip->stripWindow());
    return windows;
}

void DesktopPlatform::screensChanged() {
    dock_.setScreens(QtScreenList::current(), visibleFrameHints_);
}

}  // namespace rivurazi::desktop
