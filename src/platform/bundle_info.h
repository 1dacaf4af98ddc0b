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

// The version as the user is shown it: the bundle's values, or "1.0" and "1" where it has none.
struct DisplayedVersion {
    static constexpr const char* kFallbackShortVersion = "1.0";
    static constexpr const char* kFallbackBuild = "1";

    std::string shortVersion;
    std::string build;
};

[[nodiscard]] inline DisplayedVersion displayedVersion(const BundleInfo& bundle) {
    return {bundle.shortVersion.empty() ? DisplayedVersion::kFallbackShortVersion : bundle.shortVersion,
            bundle.version.empty() ? DisplayedVersion::kFallbackBuild : bundle.version};
}

}  // namespace rivurazi
