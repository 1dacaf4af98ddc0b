/*
 * Works out the options of one run from environment variables. `read` fetches each variable
 * through a function it is given, so it does not depend on the real process environment, which
 * `processEnvironment` supplies. Whether drawing is offscreen is settled first, because the
 * default capture path depends on it. The result carries either options or an error text.
 */
#include "desktop_main/launch_options.h"

#include <cmath>
#include <cstdlib>

namespace rivurazi::desktop {

namespace {

// One day in seconds. The error text in `read` spells this limit out as 86400, so the two change
// together.
constexpr double kLongestCaptureWait = 24 * 60 * 60;

std::optional<std::string> nonEmpty(const LaunchOptions::Environment& env, const char* name) {
    auto v = env(name);
    if (!v || v->empty()) return std::nullopt;
    return v;
}

// The whole text must be a number in range: "2.5" gives 2.5, while "3s", "-1", "nan" and "90000"
// give nothing.
std::optional<double> seconds(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < 0 || v > kLongestCaptureWait)
        return std::nullopt;
    return v;
}

}  // namespace

LaunchOptions::Environment LaunchOptions::processEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (!v) return std::nullopt;
        return std::string(v);
    };
}

LaunchOptions::Parsed LaunchOptions::read(const Environment& env) {
    LaunchOptions o;
    if (auto platform = nonEmpty(env, "QT_QPA_PLATFORM")) {
        o.headless = *platform == "offscreen" || platform->rfind("offscreen:", 0) == 0;
        // A value such as "offscreen:configfile=x" is headless too, but already brings its own
        // configuration, so it is left alone.
        o.configureOffscreen = *platform == "offscreen";
    } else {
        o.headless = !nonEmpty(env, "DISPLAY") && !nonEmpty(env, "WAYLAND_DISPLAY");
        o.configureOffscreen = o.headless;
    }
    if (auto scenario = nonEmpty(env, "RIVURAZI_SCENARIO")) o.scenarioPath = *scenario;
    if (auto capture = nonEmpty(env, "RIVURAZI_CAPTURE")) {
        o.capturePath = *capture;
    } else if (o.headless) {
        o.capturePath = kDefaultCapture;
    }
    if (auto after = nonEmpty(env, "RIVURAZI_CAPTURE_AFTER")) {
        auto v = seconds(*after);
        if (!v)
            return {std::nullopt,
                    "RIVURAZI_CAPTURE_AFTER: expected a number of seconds from 0 to 86400, not \"" + *after +
                        "\""};
        o.captureAfter = *v;
    }
    return {o, {}};
}

}  // namespace rivurazi::desktop
