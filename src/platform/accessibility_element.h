#pragma once

#include <cstdint>
#include <memory>

namespace rivurazi {

using ProcessId = std::int32_t;

// An element of another process's accessibility tree. A handle, cheap to copy; what it refers to
// belongs to the backend. Two handles are equal when they refer to the same element object.
class AccessibilityElement {
  public:
    AccessibilityElement() = default;
    explicit AccessibilityElement(std::shared_ptr<const void> ref) : ref_(std::move(ref)) {}

    bool isNull() const { return !ref_; }
    const std::shared_ptr<const void>& ref() const { return ref_; }

    friend bool operator==(const AccessibilityElement& a, const AccessibilityElement& b) {
        return a.ref_ == b.ref_;
    }

  private:
    std::shared_ptr<const void> ref_;
};

}  // namespace rivurazi
