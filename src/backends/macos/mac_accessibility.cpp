/*
 * Wraps the Accessibility C calls so that callers see handles, typed values and the program's own
 * error codes. An attribute read takes the reference behind the handle and a cached name, makes
 * the call, and owns whatever comes back until it has been converted. Single and batched reads
 * meet in readOf, while createObserver hands its AXObserver and the shared name cache to a new
 * MacAccessibilityObserver.
 */
#include "backends/macos/mac_accessibility.h"

#include "backends/macos/ax_values.h"
#include "backends/macos/mac_accessibility_observer.h"

namespace rivurazi::macos {

namespace {

// A null value after a successful call stays a success with nothing in it, and
// accessibilityValueOf is not called for it.
AttributeRead readOf(CFTypeRef value) {
    if (!value) return {AccessibilityError::success, std::nullopt};
    return AttributeRead::of(accessibilityValueOf(value));
}

// One answer of a batched read: a value, or an AXValue that holds the attribute's error.
AttributeRead batchedReadOf(CFTypeRef item) {
    // The type ID must be checked first, since AXValueGetType may only be asked of a real AXValue;
    // points and sizes are AXValues too, so the error type is checked as well.
    if (item && CFGetTypeID(item) == AXValueGetTypeID() &&
        AXValueGetType(static_cast<AXValueRef>(item)) == kAXValueAXErrorType) {
        AXError error = kAXErrorFailure;
        if (!AXValueGetValue(static_cast<AXValueRef>(item), kAXValueAXErrorType, &error))
            error = kAXErrorFailure;
        // An error value that says success still carries no value.
        return AttributeRead::failed(error == kAXErrorSuccess ? AccessibilityError::noValue : errorOf(error));
    }
    return readOf(item);
}

}  // namespace

bool MacAccessibility::isProcessTrusted() {
    return AXIsProcessTrusted();
}

bool MacAccessibility::isProcessTrustedPrompting() {
    const void* keys[] = {kAXTrustedCheckOptionPrompt};
    const void* values[] = {kCFBooleanTrue};
    CFOwned<CFDictionaryRef> options(CFDictionaryCreate(kCFAllocatorDefault, keys, values, 1,
                                                        &kCFTypeDictionaryKeyCallBacks,
                                                        &kCFTypeDictionaryValueCallBacks));
    // If the options can't be made, the trust state is still answered, only without the prompt.
    if (!options) return AXIsProcessTrusted();
    return AXIsProcessTrustedWithOptions(options.get());
}

bool MacAccessibility::sameElement(const AccessibilityElement& a, const AccessibilityElement& b) const {
    // CFEqual must not be given null, so nulls are settled here: two null handles are the same,
    // and a null and a real one are not.
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a == b || CFEqual(elementRef(a), elementRef(b));
}

AccessibilityElement MacAccessibility::applicationElement(ProcessId pid) {
    return adoptElement(AXUIElementCreateApplication(pid));
}

AttributeRead MacAccessibility::copyAttributeValue(const AccessibilityElement& element,
                                                   std::string_view attribute) {
    AXUIElementRef ref = elementRef(element);
    CFStringRef name = names_->get(attribute);
    if (!ref || !name) return AttributeRead::failed(AccessibilityError::failure);
    CFTypeRef value = nullptr;
    const AXError error = AXUIElementCopyAttributeValue(ref, name, &value);
    // Whatever came back is ours, even with an error.
    CFOwned<CFTypeRef> owned(value);
    if (error != kAXErrorSuccess) return AttributeRead::failed(errorOf(error));
    return readOf(owned.get());
}

std::vector<AttributeRead> MacAccessibility::copyAttributeValues(
    const AccessibilityElement& element, std::span<const std::string_view> attributes) {
    // Starts with a failure in every slot, so each early return below still gives one answer per
    // attribute, in the order asked.
    std::vector<AttributeRead> out(attributes.size(), AttributeRead::failed(AccessibilityError::failure));
    AXUIElementRef ref = elementRef(element);
    if (!ref || attributes.empty()) return out;
    std::vector<const void*> names;
    names.reserve(attributes.size());
    for (auto attribute : attributes) {
        CFStringRef name = names_->get(attribute);
        // One name that can't be made fails the whole batch, because leaving it out would shift
        // the later answers onto the wrong attributes.
        if (!name) return out;
        names.push_back(name);
    }
    CFOwned<CFArrayRef> request(CFArrayCreate(kCFAllocatorDefault, names.data(),
                                              static_cast<CFIndex>(names.size()), &kCFTypeArrayCallBacks));
    if (!request) return out;
    CFArrayRef values = nullptr;
    // Without the stop-on-error option: every attribute gets its own answer.
    const AXError error = AXUIElementCopyMultipleAttributeValues(
        ref, request.get(), static_cast<AXCopyMultipleAttributeOptions>(0), &values);
    CFOwned<CFArrayRef> answers(values);
    // An error of the call itself goes to every attribute; errors of single attributes arrive
    // inside the answers.
    if (error != kAXErrorSuccess) {
        out.assign(attributes.size(), AttributeRead::failed(errorOf(error)));
        return out;
    }
    if (!answers) return out;
    const CFIndex count = CFArrayGetCount(answers.get());
    // Bounded by both lengths: with three attributes and two answers, the third slot keeps its
    // initial failure.
    for (std::size_t i = 0; i < out.size() && static_cast<CFIndex>(i) < count; ++i)
        out[i] = batchedReadOf(CFArrayGetValueAtIndex(answers.get(), static_cast<CFIndex>(i)));
    return out;
}

Accessibility::ObserverCreation MacAccessibility::createObserver(ProcessId pid, ObserverCallback callback) {
    if (!callback) return {AccessibilityError::failure, nullptr};
    AXObserverRef observer = nullptr;
    const AXError error = AXObserverCreate(pid, &MacAccessibilityObserver::deliver, &observer);
    CFOwned<AXObserverRef> owned(observer);
    // A success without an observer is reported as a failure, so a success result always comes
    // with an observer.
    if (error != kAXErrorSuccess || !owned)
        return {error == kAXErrorSuccess ? AccessibilityError::failure : errorOf(error), nullptr};
    // take passes the reference to the new object, leaving `owned` nothing to release; sharing
    // names_ lets the observer outlive this adapter.
    return {AccessibilityError::success,
            std::make_shared<MacAccessibilityObserver>(owned.take(), std::move(callback), names_)};
}

}  // namespace rivurazi::macos
