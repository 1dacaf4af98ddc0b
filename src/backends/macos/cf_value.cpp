/*
 * Translates single preference values in both directions by their type. valueOf compares the
 * runtime type ID and copies the content out, so its result doesn't depend on the property list's
 * lifetime; propertyListOf visits the variant and returns a new reference that the caller owns.
 */
#include "backends/macos/cf_value.h"

#include <cstdint>
#include <type_traits>
#include <variant>

namespace rivurazi::macos {

std::optional<Value> valueOf(CFPropertyListRef plist) {
    if (!plist) return std::nullopt;
    const CFTypeID type = CFGetTypeID(plist);
    if (type == CFBooleanGetTypeID()) return Value(CFBooleanGetValue(static_cast<CFBooleanRef>(plist)) != 0);
    if (type == CFNumberGetTypeID()) {
        auto number = static_cast<CFNumberRef>(plist);
        // The number's stored form decides the kind: 2.0 stored as a double stays a double, while
        // 2 stored as an integer becomes an int64.
        if (CFNumberIsFloatType(number)) {
            double d = 0;
            if (!CFNumberGetValue(number, kCFNumberDoubleType, &d)) return std::nullopt;
            return Value(d);
        }
        std::int64_t i = 0;
        // CFNumberGetValue reports false when the conversion loses information, so such a number
        // reads as nothing and not as a rounded or cut value.
        if (!CFNumberGetValue(number, kCFNumberSInt64Type, &i)) return std::nullopt;
        return Value(i);
    }
    if (type == CFStringGetTypeID()) return Value(textOf(static_cast<CFStringRef>(plist)));
    if (type == CFDataGetTypeID()) {
        auto data = static_cast<CFDataRef>(plist);
        const CFIndex length = CFDataGetLength(data);
        const UInt8* bytes = CFDataGetBytePtr(data);
        // Empty data is still a value, unlike a null plist or an unhandled type, which give
        // nullopt.
        if (length <= 0 || !bytes) return Value(Bytes{});
        return Value(Bytes(bytes, bytes + length));
    }
    return std::nullopt;
}

CFOwned<CFPropertyListRef> propertyListOf(const Value& value) {
    return std::visit(
        [](const auto& v) -> CFOwned<CFPropertyListRef> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                // The constants are retained too, so that every result is released the same way.
                return CFOwned<CFPropertyListRef>(CFRetain(v ? kCFBooleanTrue : kCFBooleanFalse));
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return CFOwned<CFPropertyListRef>(
                    CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt64Type, &v));
            } else if constexpr (std::is_same_v<T, double>) {
                return CFOwned<CFPropertyListRef>(
                    CFNumberCreate(kCFAllocatorDefault, kCFNumberDoubleType, &v));
            } else if constexpr (std::is_same_v<T, std::string>) {
                // take moves the one reference from the string owner to the property-list owner,
                // so it's neither released early nor twice.
                return CFOwned<CFPropertyListRef>(makeString(v).take());
            } else {
                return CFOwned<CFPropertyListRef>(
                    CFDataCreate(kCFAllocatorDefault, v.data(), static_cast<CFIndex>(v.size())));
            }
        },
        value.storage());
}

}  // namespace rivurazi::macos
