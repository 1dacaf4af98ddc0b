#pragma once

#include <functional>
#include <memory>

namespace rivurazi {

class AppSettings;
class DockAppleIndicatorController;
class DockLayoutService;
class DockUpdateCoordinator;

// The process-wide services the overlay controllers work with. Each is asked for only when first
// needed, so that making a controller makes none of them: the settings store in particular is
// first touched later in the launch. A provider that is empty or gives null means the service is
// not there.
struct OverlayServices {
    std::function<std::shared_ptr<AppSettings>()> settings;
    std::function<std::shared_ptr<DockLayoutService>()> layoutService;
    std::function<std::shared_ptr<DockUpdateCoordinator>()> coordinator;
    // Only the indicator controller uses it; without it the Dock's own indicators are left alone.
    std::function<std::shared_ptr<DockAppleIndicatorController>()> appleIndicators;

    template <typename T>
    static std::shared_ptr<T> resolve(const std::function<std::shared_ptr<T>()>& provider) {
        return provider ? provider() : nullptr;
    }
};

}  // namespace rivurazi
