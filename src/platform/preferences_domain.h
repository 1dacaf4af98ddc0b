#pragma once

#include <optional>
#include <string>

#include "platform/value.h"

namespace rivurazi {

// Another application's preferences domain (the Dock's), read and written as that application
// would see them. Values keep their type.
class PreferencesDomain {
  public:
    virtual ~PreferencesDomain() = default;
    virtual std::optional<Value> copyValue(const std::string& key) const = 0;
    // Nothing removes the key.
    virtual void setValue(const std::string& key, const std::optional<Value>& value) = 0;
    // Writes pending changes out and reads others' changes in; false when that failed.
    virtual bool synchronize() = 0;
};

}  // namespace rivurazi
