#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/value.h"

namespace rivurazi {

// Dot colours chosen per application: bundle identifier → colour text.
using PerAppColors = std::map<std::string, std::string>;

namespace per_app_colors {

// A JSON object whose members are all texts; anything else gives nothing.
std::optional<PerAppColors> decode(const Bytes& bytes);
// Compact JSON; never fails.
Bytes encode(const PerAppColors& colors);

}  // namespace per_app_colors
}  // namespace rivurazi
