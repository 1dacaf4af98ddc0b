/*
 * Assembles the desktop's services into one platform and keeps its simulated Dock in step with the
 * real screens. The constructor hooks the Dock up to the mouse and to link opening, loads the
 * standard scenario, and only then makes the Dock's window and the screen watch. Scenario loads
 * and screen changes both reach the Dock through the screen list, which is given the hints of the
 * last scenario loaded.
 */
#include "platform/desktop/desktop_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QStringList>
#include <QUrl>

#include "build_config.h"
#include "platform/thread_serial_queue.h"

namespace rivurazi::desktop {

namespace {

// Empty without an application object, since Qt has the arguments only once one exists.
std::vector<std::string> applicationArguments() {
    std::vector<std::string> out;
    if (!QCoreApplication::instance()) return out;
    for (const auto& a : QCoreApplication::arguments()) out.push_back(a.toStdString());
    return out;
}

// Web and mail links open in the user's own programs; nothing opens without a display, and no
// other kind of URL (files, programs) is handed on.
bool openOnThisDesktop(const Url& url) {
    const auto scheme = url.scheme();
    if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
    // Strict parsing makes a malformed address an invalid QUrl instead of one that Qt has repaired
    // into something else.
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url.text()), QUrl::StrictMode));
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

// Later members read `options_`, not the parameter, which has been moved from by then.
DesktopPlatform::DesktopPlatform(Options options)
    : options_(std::move(options)),
      arguments_(applicationArguments()),
      log_(build::kBundleIdentifier, options_.log),
      defaults_(options_.bundle.identifier.value_or(""), center_, log_, &darwin_),
      loginItems_(options_.programPath.empty() ? ownExecutable() : options_.programPath),
      updates_(options_.bundle, log_),
      dock_(mainLoop_, log_) {
    dock_.screens().setMouseSource([] { return QtScreenList::mouseLocation(); });
    dock_.workspace().setExternalOpener(openOnThisDesktop);
    // `dockWindow_` is still null here, so this load skips the refresh; the window is then made
    // over a Dock that is already loaded.
    loadScenario(sim::Scenario::standard(), DockHost::PreferenceWrite::onlyMissing);
    dockWindow_ = std::make_unique<DockWindow>(dock_, windowServer_);
    screenList_ = std::make_unique<QtScreenList>([this] { screensChanged(); });
}

// The Dock's window and the screen watch go before the Dock they show.
DesktopPlatform::~DesktopPlatform() {
    screenList_.reset();
    dockWindow_.reset();
}

std::shared_ptr<SerialQueue> DesktopPlatform::makeSerialQueue(const std::string& label) {
    return std::make_shared<ThreadSerialQueue>(label);
}

void DesktopPlatform::loadScenario(const sim::Scenario& scenario, DockHost::PreferenceWrite write) {
    // Kept beyond this call because `screensChanged` needs the same hints when no scenario is at
    // hand.
    visibleFrameHints_ = scenario.screens;
    // A copy, so the caller's scenario keeps its own screens while the Dock gets those of this
    // desktop.
    auto onThisDesktop = scenario;
    onThisDesktop.screens = QtScreenList::current(visibleFrameHints_);
    QtScreenList::moveMouse(scenario.mouse);
    dock_.load(onThisDesktop, write);
    if (dockWindow_) dockWindow_->refresh();
}

void DesktopPlatform::screensChanged() {
    dock_.setScreens(QtScreenList::current(visibleFrameHints_));
}

}  // namespace rivurazi::desktop
