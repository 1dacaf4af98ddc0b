#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/accessibility_element.h"
#include "platform/accessibility_value.h"

namespace rivurazi {

// Watches one process's elements. Callbacks arrive on the main loop, and only while the
// observer is attached to it; destroying the observer stops them.
class AccessibilityObserver {
  public:
    virtual ~AccessibilityObserver() = default;
    // `context` is handed back to the callback as given; it is held weakly.
    virtual AccessibilityError addNotification(const AccessibilityElement& element, const std::string& name,
                                               std::weak_ptr<void> context) = 0;
    virtual void attachToMainLoop() = 0;
    virtual void detachFromMainLoop() = 0;
};

// The platform's accessibility service, as far as this program uses it. Every call is a
// synchronous request to another process.
class Accessibility {
  public:
    using ObserverCallback =
        std::function<void(const AccessibilityElement& element, const std::string& notification,
                           const std::weak_ptr<void>& context)>;
    struct ObserverCreation {
        AccessibilityError error = AccessibilityError::failure;
        std::shared_ptr<AccessibilityObserver> observer;
    };

    virtual ~Accessibility() = default;

    // Whether the user has granted access; never prompts.
    virtual bool isProcessTrusted() = 0;
    // The same answer; the system may show its permission prompt.
    virtual bool isProcessTrustedPrompting() = 0;

    // Always gives an element; reads fail later when no such process answers.
    virtual AccessibilityElement applicationElement(ProcessId pid) = 0;
    virtual AttributeRead copyAttributeValue(const AccessibilityElement& element,
                                             std::string_view attribute) = 0;
    // Several attributes of one element in one round trip: one answer per attribute, in order,
    // each as `copyAttributeValue` would give it. On macOS this is
    // AXUIElementCopyMultipleAttributeValues without the stop-on-error option: a non-zero result
    // fails every attribute with it, and an AXError value in the array fails that attribute.
    virtual std::vector<AttributeRead> copyAttributeValues(const AccessibilityElement& element,
                                                           std::span<const std::string_view> attributes) = 0;
    virtual ObserverCreation createObserver(ProcessId pid, ObserverCallback callback) = 0;

    // Whether two handles stand for the same element, as the platform compares elements (on
    // macOS, CFEqual: each read hands out new references to the same elements). Local, no
    // request to the other process.
    virtual bool sameElement(const AccessibilityElement& a, const AccessibilityElement& b) const {
        return a == b;
    }
    bool sameElements(const AccessibilityElementList& a, const AccessibilityElementList& b) const {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameElement(a[i], b[i])) return false;
        return true;
    }
};

}  // namespace rivurazi
