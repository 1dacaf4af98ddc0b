/*
 * Turns Accessibility and Core Foundation results into the program's own value types. The caller
 * keeps its reference to whatever it passes for conversion: data is copied out, and elements found
 * in arrays are retained for themselves. A value that cannot be represented becomes a placeholder
 * carrying a type name, so conversion yields a result even for null.
 */
#include "backends/macos/ax_values.h"

#include <memory>

#include "backends/macos/cf_owned.h"

namespace rivurazi::macos {

// Takes over a reference the caller already owns, without retaining it; the caller must not
// release it afterwards. Copies of the result share it, and the last one to go releases it.
AccessibilityElement adoptElement(AXUIElementRef element) {
    if (!element) return {};
    return AccessibilityElement(
        std::shared_ptr<const void>(element, [](const void* ref) { CFRelease(ref); }));
}

// For an element someone else owns, as under Core Foundation's Get rule. The extra retain balances
// the release that the adopted handle makes at its end.
AccessibilityElement borrowElement(AXUIElementRef element) {
    if (!element) return {};
    CFRetain(element);
    return adoptElement(element);
}

// The returned reference is not retained, so it is good only while some copy of the element is
// alive.
AXUIElementRef elementRef(const AccessibilityElement& element) {
    return static_cast<AXUIElementRef>(element.ref().get());
}

AccessibilityError errorOf(AXError error) {
    switch (error) {
        case kAXErrorSuccess:
            return AccessibilityError::success;
        case kAXErrorInvalidUIElement:
            return AccessibilityError::invalidElement;
        case kAXErrorAttributeUnsupported:
        case kAXErrorParameterizedAttributeUnsupported:
            return AccessibilityError::attributeUnsupported;
        case kAXErrorNoValue:
            return AccessibilityError::noValue;
        case kAXErrorCannotComplete:
            return AccessibilityError::cannotComplete;
        case kAXErrorAPIDisabled:
            return AccessibilityError::notTrusted;
        // Codes without a case of their own end up as a general failure, so the original code
        // cannot be recovered from the result.
        default:
            return AccessibilityError::failure;
    }
}

namespace {

// The stored type is checked first because AXValueGetValue fills a struct of the type it is asked
// for. A failed read leaves the switch and ends in the same placeholder as an unsupported type.
AccessibilityValue packedValueOf(AXValueRef value) {
    switch (AXValueGetType(value)) {
        case kAXValueCGPointType: {
            CGPoint p{};
            if (AXValueGetValue(value, kAXValueCGPointType, &p)) return PackedValue::ofPoint({p.x, p.y});
            break;
        }
        case kAXValueCGSizeType: {
            CGSize s{};
            if (AXValueGetValue(value, kAXValueCGSizeType, &s))
                return PackedValue::ofSize({s.width, s.height});
            break;
        }
        case kAXValueCGRectType: {
            CGRect r{};
            if (AXValueGetValue(value, kAXValueCGRectType, &r))
                return PackedValue::ofRect(Rect(r.origin.x, r.origin.y, r.size.width, r.size.height));
            break;
        }
        default:
            break;
    }
    return OtherAccessibilityValue{"AXValue"};
}

// An empty array gives an empty element list. A single item of another type discards the elements
// gathered so far, and their handles release what they retained.
AccessibilityValue arrayValueOf(CFArrayRef array) {
    AccessibilityElementList elements;
    const CFIndex count = CFArrayGetCount(array);
    elements.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (CFIndex i = 0; i < count; ++i) {
        CFTypeRef item = CFArrayGetValueAtIndex(array, i);
        // Only lists of elements are read; anything else is a list of another kind.
        if (!item || CFGetTypeID(item) != AXUIElementGetTypeID()) return OtherAccessibilityValue{"CFArray"};
        // The array owns its items, so each one is retained in order to outlive the array.
        elements.push_back(borrowElement(static_cast<AXUIElementRef>(item)));
    }
    return elements;
}

}  // namespace

AccessibilityValue accessibilityValueOf(CFTypeRef value) {
    if (!value) return OtherAccessibilityValue{"null"};
    const CFTypeID type = CFGetTypeID(value);
    if (type == CFArrayGetTypeID()) return arrayValueOf(static_cast<CFArrayRef>(value));
    if (type == CFStringGetTypeID()) return textOf(static_cast<CFStringRef>(value));
    // Booleans have a type of their own in Core Foundation, so true stays a boolean and does not
    // become 1.0.
    if (type == CFBooleanGetTypeID()) return CFBooleanGetValue(static_cast<CFBooleanRef>(value)) != 0;
    if (type == CFNumberGetTypeID()) {
        double number = 0;
        // Integers come out as doubles too: a stored 3 is returned as 3.0.
        if (CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberDoubleType, &number)) return number;
        return OtherAccessibilityValue{"CFNumber"};
    }
    if (type == CFURLGetTypeID()) {
        // The URL's string is the URL's own (not ours to release).
        if (auto url = Url::fromText(textOf(CFURLGetString(static_cast<CFURLRef>(value))))) return *url;
        // Reached when the URL's text is not one that Url accepts.
        return OtherAccessibilityValue{"CFURL"};
    }
    if (type == AXValueGetTypeID()) return packedValueOf(static_cast<AXValueRef>(value));
    // A lone element is reported by type name only; elements are handed on as usable handles when
    // they come in an array.
    if (type == AXUIElementGetTypeID()) return OtherAccessibilityValue{"AXUIElement"};
    return OtherAccessibilityValue{"CFType"};
}

}  // namespace rivurazi::macos
