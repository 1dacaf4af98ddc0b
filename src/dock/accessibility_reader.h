#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/accessibility.h"
#include "platform/geometry.h"

namespace rivurazi {

// Typed attribute reads on top of the accessibility service. A failed read and a value of the
// wrong kind both count as missing.
class AccessibilityReader {
  public:
    explicit AccessibilityReader(Accessibility& accessibility) : ax_(accessibility) {}

    // "AXChildren" as a list of elements; empty when unreadable.
    AccessibilityElementList children(const AccessibilityElement& element) const;
    std::optional<std::string> text(const AccessibilityElement& element, std::string_view attribute) const;
    // A Boolean, or a number read as one.
    std::optional<bool> boolean(const AccessibilityElement& element, std::string_view attribute) const;
    // "AXPosition", then (only if that succeeded) "AXSize". Absent unless both unpack and every
    // coordinate is finite.
    std::optional<Rect> frame(const AccessibilityElement& element) const;
    // The first child whose "AXRole" is `role`; children whose role cannot be read are passed over.
    std::optional<AccessibilityElement> firstChildWithRole(const AccessibilityElement& element,
                                                           std::string_view role) const;

    Accessibility& accessibility() const { return ax_; }

  private:
    Accessibility& ax_;
};

}  // namespace rivurazi
