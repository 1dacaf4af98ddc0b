#pragma once

#include <optional>

#include "backends/macos/c_interfaces.h"
#include "backends/macos/cf_owned.h"
#include "platform/value.h"

namespace rivurazi::macos {

// Preference values between CoreFoundation's property-list types and our typed values: Booleans,
// integers, floating-point numbers, strings and data keep their type. Anything else (dates,
// arrays, dictionaries) reads as nothing.
std::optional<Value> valueOf(CFPropertyListRef plist);
CFOwned<CFPropertyListRef> propertyListOf(const Value& value);

}  // namespace rivurazi::macos
