#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/accessibility.h"
#include "platform/geometry.h"

namespace rivurazi {

// Typed attribute reads on top of the accessibility service. A failed read and a value of the
// wrong kind both count as missing. The `…Of` forms read an answer already fetched, so that one
// batched round trip serves several of them.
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

    // Several attributes of one element in one round trip, answers in the same order.
    std::vector<AttributeRead> read(const AccessibilityElement& element,
                                    std::span<const std::string_view> attributes) const;
    static AccessibilityElementList childrenOf(const AttributeRead& read);
    static std::optional<std::string> textOf(const AttributeRead& read);
    static std::optional<bool> booleanOf(const AttributeRead& read);
    // As `frame`: nothing unless the position read succeeded, whatever the size read gave.
    static std::optional<Rect> frameOf(const AttributeRead& position, const AttributeRead& size);

    Accessibility& accessibility() const { return ax_; }

  private:
    Accessibility& ax_;
};

}  // namespace rivurazi
