#pragma once

#include "backends/macos/c_interfaces.h"
#include "platform/accessibility_element.h"
#include "platform/accessibility_value.h"

namespace rivurazi::macos {

// An element handle that owns the reference it was made with (from a Create or Copy call).
AccessibilityElement adoptElement(AXUIElementRef element);
// An element handle of a reference we are only lent (a callback's argument, an array's item).
AccessibilityElement borrowElement(AXUIElementRef element);
// The reference behind a handle made here; null for a null handle.
AXUIElementRef elementRef(const AccessibilityElement& element);

// What a failed Accessibility call means to the program.
AccessibilityError errorOf(AXError error);

// An attribute's value with its kind: element lists, texts, Booleans, numbers, URLs, packed
// points, sizes and rectangles; anything else is kept only as "another kind".
AccessibilityValue accessibilityValueOf(CFTypeRef value);

}  // namespace rivurazi::macos
