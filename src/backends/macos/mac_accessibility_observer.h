#pragma once

#include <memory>
#include <vector>

#include "backends/macos/c_interfaces.h"
#include "backends/macos/cf_owned.h"
#include "platform/accessibility.h"

namespace rivurazi::macos {

// An AXObserver of one process. Its run-loop source sits on the main run loop while attached;
// each registered notification carries its own context, handed back to the callback.
class MacAccessibilityObserver : public AccessibilityObserver {
  public:
    // Takes over the reference `observer` was created with.
    MacAccessibilityObserver(AXObserverRef observer, Accessibility::ObserverCallback callback,
                             std::shared_ptr<CFStringCache> names);
    ~MacAccessibilityObserver() override;
    MacAccessibilityObserver(const MacAccessibilityObserver&) = delete;
    MacAccessibilityObserver& operator=(const MacAccessibilityObserver&) = delete;

    AccessibilityError addNotification(const AccessibilityElement& element, const std::string& name,
                                       std::weak_ptr<void> context) override;
    void attachToMainLoop() override;
    void detachFromMainLoop() override;

    // The callback every observer is created with.
    static void deliver(AXObserverRef observer, AXUIElementRef element, CFStringRef notification,
                        void* refcon);

  private:
    // What the observer hands back as the refcon of one registration.
    struct Registration {
        MacAccessibilityObserver* owner;
        std::weak_ptr<void> context;
    };

    CFOwned<AXObserverRef> observer_;
    Accessibility::ObserverCallback callback_;
    std::shared_ptr<CFStringCache> names_;
    std::vector<std::unique_ptr<Registration>> registrations_;
    bool attached_ = false;
};

}  // namespace rivurazi::macos
