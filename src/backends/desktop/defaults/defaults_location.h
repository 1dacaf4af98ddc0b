#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace rivurazi::desktop {

// Where defaults domains live: one "<domain>.json" per domain in $XDG_CONFIG_HOME/rivurazi/,
// else ~/.config/rivurazi/.
class DefaultsLocation {
  public:
    // Letters, digits, '.', '_' and '-' only, no "..", not starting with '.' or '-': a domain
    // always names a plain file inside the folder.
    static bool isValidDomain(std::string_view domain);
    // $XDG_CONFIG_HOME when it is absolute, else ~/.config; nothing when no home folder is known.
    static std::optional<std::filesystem::path> configHome();
    // Nothing when neither XDG_CONFIG_HOME nor a home folder is known.
    static std::optional<std::filesystem::path> folder();
    static std::optional<std::filesystem::path> fileFor(std::string_view domain);
    // The lock the running program holds for its whole life, beside the domains.
    static std::optional<std::filesystem::path> instanceGuard();
};

}  // namespace rivurazi::desktop
