#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace rivurazi::desktop {

// What the environment asks of one run of the desktop program.
struct LaunchOptions {
    static constexpr const char* kDefaultCapture = "out/rivurazi.png";
    static constexpr double kDefaultCaptureAfter = 3;

    std::optional<std::filesystem::path> scenarioPath;  // RIVURAZI_SCENARIO
    // RIVURAZI_CAPTURE, else kDefaultCapture when there is no display to look at.
    std::optional<std::filesystem::path> capturePath;
    double captureAfter = kDefaultCaptureAfter;  // RIVURAZI_CAPTURE_AFTER, seconds
    // Qt draws offscreen: no display, or QT_QPA_PLATFORM says so.
    bool headless = false;
    // The offscreen platform takes its screens from the scenario (nobody configured it).
    bool configureOffscreen = false;

    struct Parsed;
    // Reads one variable; nothing when it is unset.
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    static Parsed read(const Environment& environment);
    static Environment processEnvironment();
};

struct LaunchOptions::Parsed {
    std::optional<LaunchOptions> options;
    std::string error;
};

}  // namespace rivurazi::desktop
