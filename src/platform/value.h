/*
 * Carries one preference value together with its type, so that a reader can tell a stored true
 * from a stored 1. Values come in through implicit constructors and go out through accessors that
 * give nothing, or null, when another type is held; only asNumber converts, from integer to
 * double. typeName depends on the order of the types in Storage.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rivurazi {

using Bytes = std::vector<std::uint8_t>;

// A typed preference value, as stored in a defaults domain. Booleans, integers, floating-point
// numbers, text and byte strings keep their type; integers and floats are both "numbers".
class Value {
  public:
    using Storage = std::variant<bool, std::int64_t, double, std::string, Bytes>;

    Value(bool b) : v_(b) {}
    // Needed beside the 64-bit form: a plain int would otherwise convert equally well to bool,
    // std::int64_t and double, and the call would be ambiguous.
    Value(int i) : v_(static_cast<std::int64_t>(i)) {}
    Value(std::int64_t i) : v_(i) {}
    Value(double d) : v_(d) {}
    // Without this overload a string literal would turn into true, since pointer to bool is
    // preferred over building a std::string.
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(Bytes b) : v_(std::move(b)) {}

    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isDouble() const { return std::holds_alternative<double>(v_); }
    bool isNumber() const { return isInteger() || isDouble(); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isBytes() const { return std::holds_alternative<Bytes>(v_); }

    std::optional<bool> asBool() const {
        if (auto p = std::get_if<bool>(&v_)) return *p;
        return std::nullopt;
    }
    // Integers and floats read as numbers; Booleans are not numbers here.
    std::optional<double> asNumber() const {
        if (auto p = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*p);
        if (auto p = std::get_if<double>(&v_)) return *p;
        return std::nullopt;
    }
    // Points into this Value, so the pointer ends with it or with the next assignment to it.
    const std::string* asString() const { return std::get_if<std::string>(&v_); }
    const Bytes* asBytes() const { return std::get_if<Bytes>(&v_); }

    const Storage& storage() const { return v_; }
    const char* typeName() const;

    // Types count as well: Value(1) and Value(1.0) differ.
    friend bool operator==(const Value&, const Value&) = default;

  private:
    Storage v_;
};

using ValueMap = std::map<std::string, Value>;

inline const char* Value::typeName() const {
    switch (v_.index()) {
        case 0:
            return "bool";
        case 1:
            return "integer";
        case 2:
            return "float";
        case 3:
            return "string";
        default:
            return "data";
    }
}

inline Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}
inline std::string textOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace rivurazi
