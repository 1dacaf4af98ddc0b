/*
 * Builds the paths of the defaults folder and of the files in it, without creating or opening
 * anything. configHome picks the base, folder extends it, and fileFor and instanceGuard extend
 * that in turn; each passes on "nothing" when the step before it found none. The environment is
 * read afresh on every call, so a changed variable shows in the next result.
 */
#include "backends/desktop/defaults/defaults_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace rivurazi::desktop {

namespace {

// With ".json" added the longest name is 205 bytes, under the usual limit of 255 bytes for a file
// name.
constexpr std::size_t kMaxDomainLength = 200;

std::optional<std::filesystem::path> absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    std::filesystem::path p(v);
    // Relative values are to be ignored, as for every XDG base directory.
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

std::optional<std::filesystem::path> homeFolder() {
    if (auto home = absoluteEnv("HOME")) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // A return of 0 with `found` still null means the user has no entry. pw_dir points into buf,
    // so the path is copied out before buf goes.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return std::filesystem::path(found->pw_dir);
    return std::nullopt;
}

bool isDomainChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

}  // namespace

bool DefaultsLocation::isValidDomain(std::string_view domain) {
    if (domain.empty() || domain.size() > kMaxDomainLength) return false;
    if (domain.front() == '.' || domain.front() == '-') return false;
    if (domain.find("..") != std::string_view::npos) return false;
    for (char c : domain)
        if (!isDomainChar(c)) return false;
    return true;
}

std::optional<std::filesystem::path> DefaultsLocation::configHome() {
    if (auto xdg = absoluteEnv("XDG_CONFIG_HOME")) return *xdg;
    if (auto home = homeFolder()) return *home / ".config";
    return std::nullopt;
}

std::optional<std::filesystem::path> DefaultsLocation::folder() {
    auto home = configHome();
    if (!home) return std::nullopt;
    return *home / "rivurazi";
}

std::optional<std::filesystem::path> DefaultsLocation::fileFor(std::string_view domain) {
    if (!isValidDomain(domain)) return std::nullopt;
    auto dir = folder();
    if (!dir) return std::nullopt;
    return *dir / (std::string(domain) + ".json");
}

std::optional<std::filesystem::path> DefaultsLocation::instanceGuard() {
    auto dir = folder();
    if (!dir) return std::nullopt;
    // Names from fileFor end in ".json", so no domain, not even "instance", can collide with this
    // file.
    return *dir / "instance.lock";
}

}  // namespace rivurazi::desktop
