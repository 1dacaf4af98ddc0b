#pragma once

#include "platform/bundle_info.h"

namespace rivurazi::macos {

// What the running bundle's Info.plist says, and the system's major version.
struct MacBundle {
    [[nodiscard]] static BundleInfo mainBundleInfo();
    [[nodiscard]] static int systemMajorVersion();
};

}  // namespace rivurazi::macos
