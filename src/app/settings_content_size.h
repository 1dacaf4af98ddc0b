#pragma once

#include "platform/geometry.h"

namespace rivurazi {

// The settings window's content: the delegate sizes the window to it, and each settings page fills it.
inline constexpr Size kSettingsContentSize{440, 480};

}  // namespace rivurazi
