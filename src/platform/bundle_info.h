#pragma once

#include <optional>
#include <string>

namespace rivurazi {

// What the main bundle's information property list says about the program.
struct BundleInfo {
    std::optional<std::string> identifier;
    std::string shortVersion;  // CFBundleShortVersionString
    std::string version;       // CFBundleVersion (the build)
};

}  // namespace rivurazi
