#pragma once

#include <optional>
#include <string>

#include "platform/value.h"

namespace rivurazi {

inline constexpr const char* kUserDefaultsDidChangeNotification = "NSUserDefaultsDidChangeNotification";

// One user-defaults domain with volatile registered fallbacks. Every change made through this
// object posts kUserDefaultsDidChangeNotification on the in-process centre with `this` (as
// `UserDefaults*`) as the sender.
class UserDefaults {
  public:
    virtual ~UserDefaults() = default;

    // The stored value, else the registered fallback, else nothing.
    virtual std::optional<Value> object(const std::string& key) const = 0;
    // Only what is stored; registered fallbacks are not seen here.
    virtual std::optional<Value> storedObject(const std::string& key) const = 0;
    virtual void set(const std::string& key, const Value& value) = 0;
    virtual void remove(const std::string& key) = 0;
    // Fallbacks are kept in memory and never written.
    virtual void registerDefaults(const ValueMap& defaults) = 0;
    // Brings memory and backing store in line; false when that failed.
    virtual bool synchronize() = 0;
};

}  // namespace rivurazi
