#include "backends/macos/mac_accessibility_observer.h"

#include "backends/macos/ax_values.h"

namespace rivurazi::macos {

MacAccessibilityObserver::MacAccessibilityObserver(AXObserverRef observer,
                                                   Accessibility::ObserverCallback callback,
                                                   std::shared_ptr<CFStringCache> names)
    : observer_(observer), callback_(std::move(callback)), names_(std::move(names)) {}

MacAccessibilityObserver::~MacAccessibilityObserver() {
    // The run loop holds the source; once it is off the loop, releasing the observer ends every
    // callback, so no registration is used after this.
    detachFromMainLoop();
}

AccessibilityError MacAccessibilityObserver::addNotification(const AccessibilityElement& element,
                                                             const std::string& name,
                                                             std::weak_ptr<void> context) {
    AXUIElementRef ref = elementRef(element);
    CFStringRef notification = names_->get(name);
    if (!ref || !notification) return AccessibilityError::failure;
    registrations_.push_back(std::make_unique<Registration>(Registration{this, std::move(context)}));
    const AXError error =
        AXObserverAddNotification(observer_.get(), ref, notification, registrations_.back().get());
    if (error != kAXErrorSuccess) registrations_.pop_back();
    return errorOf(error);
}

void MacAccessibilityObserver::attachToMainLoop() {
    if (attached_) return;
    CFRunLoopSourceRef source = AXObserverGetRunLoopSource(observer_.get());
    if (!source) return;
    CFRunLoopAddSource(CFRunLoopGetMain(), source, kCFRunLoopCommonModes);
    attached_ = true;
}

void MacAccessibilityObserver::detachFromMainLoop() {
    if (!attached_) return;
    CFRunLoopRemoveSource(CFRunLoopGetMain(), AXObserverGetRunLoopSource(observer_.get()),
                          kCFRunLoopCommonModes);
    attached_ = false;
}

void MacAccessibilityObserver::deliver(AXObserverRef, AXUIElementRef element, CFStringRef notification,
                                       void* refcon) {
    auto* registration = static_cast<Registration*>(refcon);
    if (!registration || !registration->owner->attached_) return;
    // The element and the name are lent for the call; the handle keeps the element if it wants.
    registration->owner->callback_(borrowElement(element), textOf(notification), registration->context);
}

}  // namespace rivurazi::macos
