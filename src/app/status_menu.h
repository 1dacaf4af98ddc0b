#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/bundle_info.h"
#include "platform/menu.h"

namespace rivurazi {

namespace menu_text {
inline constexpr const char* kEnabled = "Show Vuvo Durarozozi";
inline constexpr const char* kIndicators = "Show Custom Indicators";
inline constexpr const char* kGrantAccess = "Grant Accessibility Access\u2026";
inline constexpr const char* kSettings = "Settings\u2026";
inline constexpr const char* kQuit = "Quit Rivurazi";
}  // namespace menu_text

// "About (v1.0.1)": version and build from the bundle, "1.0" and "1" when missing.
std::string aboutItemTitle(const BundleInfo& bundle);

// The status item's menu. The three fixed items are made up front; the rest when built.
class StatusMenu {
  public:
    struct Commands {
        std::function<void()> openAbout;
        std::function<void()> toggleEnabled;
        std::function<void()> toggleIndicators;
        std::function<void()> grantAccess;
        std::function<void()> openSettings;
        std::function<void()> terminate;
        // State read right before the menu opens.
        std::function<bool()> enabled;
        std::function<bool()> indicatorsEnabled;
        std::function<bool()> isTrusted;
    };

    explicit StatusMenu(Commands commands);

    // Builds the menu in its order; `systemMajorVersion` decides the image-visibility hint.
    std::shared_ptr<Menu> build(const BundleInfo& bundle, int systemMajorVersion);

  private:
    static void updateItems(const Commands& commands, MenuItem& enabled, MenuItem& indicators,
                            MenuItem& access);

    Commands commands_;
    std::shared_ptr<MenuItem> enabledItem_;
    std::shared_ptr<MenuItem> indicatorsItem_;
    std::shared_ptr<MenuItem> accessItem_;
    std::shared_ptr<Menu> menu_;
};

}  // namespace rivurazi
