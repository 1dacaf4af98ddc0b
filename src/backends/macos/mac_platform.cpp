#include "backends/macos/mac_platform.h"

#include "backends/desktop/qt_screen_list.h"
#include "backends/desktop/shell/tray_status_bar.h"
#include "backends/macos/mac_bundle.h"

namespace rivurazi::macos {

namespace {

constexpr const char* kFallbackIdentifier = "app.rivurazi.Rivurazi";

// Qt's screens: on a Mac its available geometry is the visible frame (without menu bar and Dock).
class QtScreens : public ScreenList {
  public:
    std::vector<Screen> screens() const override { return desktop::QtScreenList::current(); }
    Point mouseLocation() const override { return desktop::QtScreenList::mouseLocation().value_or(Point{}); }
};

}  // namespace

MacPlatform::MacPlatform() : MacPlatform(MacBundle::mainBundleInfo()) {}

// Qt's tray icon is an NSStatusItem in the menu bar on a Mac.
MacPlatform::MacPlatform(BundleInfo bundle)
    : QtPlatform(bundle, bundle.identifier.value_or(kFallbackIdentifier), {},
                 std::make_unique<desktop::TrayStatusBar>()),
      systemMajorVersion_(MacBundle::systemMajorVersion()),
      defaults_(mainBundle().identifier.value_or(kFallbackIdentifier), notificationCenter(), mainLoop()),
      screens_(std::make_unique<QtScreens>()) {}

MacPlatform::~MacPlatform() = default;

}  // namespace rivurazi::macos
