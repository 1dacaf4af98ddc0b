#pragma once

#include "platform/window_configuration.h"

namespace rivurazi {

// A borderless, transparent window that clicks go through, that never takes focus, stays on every
// space and out of the window cycle, and is only ever ordered in and out.
WindowConfiguration overlayWindowConfiguration(WindowLevel level);

}  // namespace rivurazi
