#pragma once

#include <memory>

#include "backends/macos/cf_owned.h"
#include "platform/accessibility.h"

namespace rivurazi::macos {

// The Accessibility C interface (AXUIElement, AXObserver, AXValue, the trust check). Every call
// is a synchronous request to another process; main thread only.
class MacAccessibility : public Accessibility {
  public:
    bool isProcessTrusted() override;
    bool isProcessTrustedPrompting() override;
    AccessibilityElement applicationElement(ProcessId pid) override;
    AttributeRead copyAttributeValue(const AccessibilityElement& element,
                                     std::string_view attribute) override;
    std::vector<AttributeRead> copyAttributeValues(const AccessibilityElement& element,
                                                   std::span<const std::string_view> attributes) override;
    ObserverCreation createObserver(ProcessId pid, ObserverCallback callback) override;
    // Each read hands out new references to the same elements; CFEqual says which are the same.
    bool sameElement(const AccessibilityElement& a, const AccessibilityElement& b) const override;

  private:
    // Attribute and notification names, made once: a burst reads them sixty times a second.
    std::shared_ptr<CFStringCache> names_ = std::make_shared<CFStringCache>();
};

}  // namespace rivurazi::macos
