/*
 * Unpacks loosely typed accessibility answers into text, Booleans, rectangles and element lists.
 * The instance methods fetch an attribute and pass the answer to the matching static form, which
 * holds the conversion rules. Code that has fetched several attributes with `read` calls the
 * static forms directly.
 */
#include "dock/accessibility_reader.h"

#include <cmath>

#include "platform/accessibility_names.h"

namespace rivurazi {

// An unreadable list and an empty one look the same here. A caller that must tell them apart has
// to check the read itself.
AccessibilityElementList AccessibilityReader::childrenOf(const AttributeRead& read) {
    if (!read.succeeded() || !read.value) return {};
    if (auto list = read.value->elements()) return *list;
    return {};
}

std::optional<std::string> AccessibilityReader::textOf(const AttributeRead& read) {
    if (!read.succeeded() || !read.value) return std::nullopt;
    if (auto t = read.value->text()) return *t;
    return std::nullopt;
}

std::optional<bool> AccessibilityReader::booleanOf(const AttributeRead& read) {
    if (!read.succeeded() || !read.value) return std::nullopt;
    if (auto b = read.value->boolean()) return *b;
    // Number 0 is false and any other number is true.
    if (auto n = read.value->number()) return *n != 0;
    return std::nullopt;
}

// Both values must arrive in packed form, one holding a point and the other a size; a mismatch in
// either gives nothing rather than a partial rectangle.
std::optional<Rect> AccessibilityReader::frameOf(const AttributeRead& position, const AttributeRead& size) {
    if (!position.succeeded()) return std::nullopt;
    if (!size.succeeded() || !position.value || !size.value) return std::nullopt;
    auto packedPosition = position.value->packed();
    auto packedSize = size.value->packed();
    if (!packedPosition || !packedSize) return std::nullopt;
    auto p = packedPosition->point();
    auto s = packedSize->size();
    if (!p || !s) return std::nullopt;
    // A non-finite coordinate would spread through every rectangle built from it.
    if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(s->width) || !std::isfinite(s->height))
        return std::nullopt;
    return Rect(*p, *s);
}

AccessibilityElementList AccessibilityReader::children(const AccessibilityElement& element) const {
    return childrenOf(ax_.copyAttributeValue(element, ax::kChildren));
}

std::optional<std::string> AccessibilityReader::text(const AccessibilityElement& element,
                                                     std::string_view attribute) const {
    return textOf(ax_.copyAttributeValue(element, attribute));
}

std::optional<bool> AccessibilityReader::boolean(const AccessibilityElement& element,
                                                 std::string_view attribute) const {
    return booleanOf(ax_.copyAttributeValue(element, attribute));
}

std::optional<Rect> AccessibilityReader::frame(const AccessibilityElement& element) const {
    auto position = ax_.copyAttributeValue(element, ax::kPosition);
    // Leaves early to save the second request, as the size is useless without a position.
    if (!position.succeeded()) return std::nullopt;
    return frameOf(position, ax_.copyAttributeValue(element, ax::kSize));
}

std::optional<AccessibilityElement> AccessibilityReader::firstChildWithRole(
    const AccessibilityElement& element, std::string_view role) const {
    for (auto& child : children(element))
        if (text(child, ax::kRole) == role) return child;
    return std::nullopt;
}

// The result has exactly one entry per requested attribute, so callers may index it by position.
// Missing entries become failed reads and surplus ones are cut off.
std::vector<AttributeRead> AccessibilityReader::read(const AccessibilityElement& element,
                                                     std::span<const std::string_view> attributes) const {
    auto answers = ax_.copyAttributeValues(element, attributes);
    // A backend that answers short leaves the rest unread rather than out of bounds.
    answers.resize(attributes.size(), AttributeRead::failed(AccessibilityError::failure));
    return answers;
}

}  // namespace rivurazi
