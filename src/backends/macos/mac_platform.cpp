#include "backends/macos/mac_platform.h"

#include <QCoreApplication>

#include "backends/desktop/qt_screen_list.h"
#include "backends/desktop/shell/tray_status_bar.h"
#include "backends/macos/mac_bundle.h"
#include "platform/thread_serial_queue.h"

namespace rivurazi::macos {

namespace {

std::vector<std::string> applicationArguments() {
    std::vector<std::string> out;
    if (!QCoreApplication::instance()) return out;
    for (const auto& a : QCoreApplication::arguments()) out.push_back(a.toStdString());
    return out;
}

// Qt's screens: on a Mac its available geometry is the visible frame (without menu bar and Dock).
class QtScreens : public ScreenList {
  public:
    std::vector<Screen> screens() const override { return desktop::QtScreenList::current(); }
    Point mouseLocation() const override { return desktop::QtScreenList::mouseLocation().value_or(Point{}); }
};

}  // namespace

MacPlatform::MacPlatform()
    : bundle_(MacBundle::mainBundleInfo()),
      systemMajorVersion_(MacBundle::systemMajorVersion()),
      arguments_(applicationArguments()),
      log_(bundle_.identifier.value_or("app.rivurazi.Rivurazi")),
      defaults_(bundle_.identifier.value_or("app.rivurazi.Rivurazi"), center_, mainLoop_),
      // Qt's tray icon is an NSStatusItem in the menu bar on a Mac.
      statusBar_(std::make_unique<desktop::TrayStatusBar>()),
      updates_(bundle_, log_),
      screens_(std::make_unique<QtScreens>()) {}

MacPlatform::~MacPlatform() = default;

std::shared_ptr<SerialQueue> MacPlatform::makeSerialQueue(const std::string& label) {
    return std::make_shared<ThreadSerialQueue>(label);
}

}  // namespace rivurazi::macos
