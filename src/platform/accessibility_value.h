#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/accessibility_element.h"
#include "platform/geometry.h"
#include "platform/url.h"

namespace rivurazi {

// Result of an accessibility call. Only `success` is zero; callers rely on nothing else.
enum class AccessibilityError : int {
    success = 0,
    failure,
    invalidElement,
    attributeUnsupported,
    noValue,
    cannotComplete,
    notTrusted,
};

// A geometry value packed by the accessibility service. It unpacks only as what it holds.
class PackedValue {
  public:
    enum class Kind { point, size, rect, range };

    static PackedValue ofPoint(Point p) { return PackedValue(Kind::point, p.x, p.y, 0, 0); }
    static PackedValue ofSize(Size s) { return PackedValue(Kind::size, s.width, s.height, 0, 0); }
    static PackedValue ofRect(const Rect& r) { return PackedValue(Kind::rect, r.x, r.y, r.width, r.height); }

    Kind kind() const { return kind_; }
    std::optional<Point> point() const {
        if (kind_ != Kind::point) return std::nullopt;
        return Point{a_, b_};
    }
    std::optional<Size> size() const {
        if (kind_ != Kind::size) return std::nullopt;
        return Size{a_, b_};
    }

    friend bool operator==(const PackedValue&, const PackedValue&) = default;

  private:
    PackedValue(Kind k, double a, double b, double c, double d) : kind_(k), a_(a), b_(b), c_(c), d_(d) {}
    Kind kind_;
    double a_, b_, c_, d_;
};

// A value of a kind the program never reads (a date, a dictionary, …).
struct OtherAccessibilityValue {
    std::string typeName;
    friend bool operator==(const OtherAccessibilityValue&, const OtherAccessibilityValue&) = default;
};

using AccessibilityElementList = std::vector<AccessibilityElement>;

// An attribute's value, keeping its kind. Numbers and Booleans are distinct kinds.
class AccessibilityValue {
  public:
    using Storage = std::variant<AccessibilityElementList, std::string, bool, double, Url, PackedValue,
                                 OtherAccessibilityValue>;

    AccessibilityValue(AccessibilityElementList v) : v_(std::move(v)) {}
    AccessibilityValue(std::string v) : v_(std::move(v)) {}
    AccessibilityValue(const char* v) : v_(std::string(v)) {}
    AccessibilityValue(bool v) : v_(v) {}
    AccessibilityValue(double v) : v_(v) {}
    AccessibilityValue(Url v) : v_(std::move(v)) {}
    AccessibilityValue(PackedValue v) : v_(v) {}
    AccessibilityValue(OtherAccessibilityValue v) : v_(std::move(v)) {}

    const AccessibilityElementList* elements() const { return std::get_if<AccessibilityElementList>(&v_); }
    const std::string* text() const { return std::get_if<std::string>(&v_); }
    const bool* boolean() const { return std::get_if<bool>(&v_); }
    const double* number() const { return std::get_if<double>(&v_); }
    const Url* url() const { return std::get_if<Url>(&v_); }
    const PackedValue* packed() const { return std::get_if<PackedValue>(&v_); }

    const Storage& storage() const { return v_; }
    friend bool operator==(const AccessibilityValue&, const AccessibilityValue&) = default;

  private:
    Storage v_;
};

// What one attribute read answers: an error code and, on success, possibly a value.
struct AttributeRead {
    AccessibilityError error = AccessibilityError::failure;
    std::optional<AccessibilityValue> value;

    bool succeeded() const { return error == AccessibilityError::success; }
    static AttributeRead failed(AccessibilityError e) { return {e, std::nullopt}; }
    static AttributeRead of(AccessibilityValue v) { return {AccessibilityError::success, std::move(v)}; }
};

}  // namespace rivurazi
