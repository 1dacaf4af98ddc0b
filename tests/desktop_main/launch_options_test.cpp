/*
 * Checks how launch options are read from environment variables: whether the program is headless,
 * whether offscreen drawing is to be configured, where and when to capture, and which scenario to
 * use. The tests hand the reader a lookup over a map instead of the real environment, so the
 * variables of the machine they run on have no effect. Input that is refused gives an error text
 * and no options.
 */
#include "desktop_main/launch_options.h"

#include <gtest/gtest.h>

#include <map>

namespace rivurazi::desktop {
namespace {

LaunchOptions::Parsed readFrom(const std::map<std::string, std::string>& vars) {
    // An absent variable gives nullopt and an empty one an empty string, so the reader can tell
    // them apart. The lookup refers to vars and is valid only during this call.
    return LaunchOptions::read([&](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    });
}

// Without a display the program draws offscreen and captures by default; with one it stays up
// unless asked for a capture. An explicit Qt platform is respected.
TEST(LaunchOptionsTest, DisplayDecidesHeadlessAndTheDefaultCapture) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        bool headless;
        // Differs from headless when the platform string brings its own configfile: that case is
        // headless but leaves this false, while plain offscreen sets both.
        bool configureOffscreen;
        std::optional<std::string> capture;
    };
    const Case cases[] = {
        {"no display", {}, true, true, "out/rivurazi.png"},
        {"empty display", {{"DISPLAY", ""}}, true, true, "out/rivurazi.png"},
        {"X display", {{"DISPLAY", ":0"}}, false, false, std::nullopt},
        {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, false, false, std::nullopt},
        {"asked for offscreen",
         {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "offscreen"}},
         true,
         true,
         "out/rivurazi.png"},
        {"offscreen set up by the user",
         {{"QT_QPA_PLATFORM", "offscreen:configfile=/x.json"}},
         true,
         false,
         "out/rivurazi.png"},
        {"another platform", {{"QT_QPA_PLATFORM", "xcb"}}, false, false, std::nullopt},
        {"capture with a display",
         {{"DISPLAY", ":0"}, {"RIVURAZI_CAPTURE", "/tmp/a b.png"}},
         false,
         false,
         "/tmp/a b.png"},
        {"own capture headless", {{"RIVURAZI_CAPTURE", "shot.png"}}, true, true, "shot.png"},
    };
    for (const auto& c : cases) {
        auto parsed = readFrom(c.env);
        ASSERT_TRUE(parsed.options) << c.name << ": " << parsed.error;
        EXPECT_EQ(parsed.options->headless, c.headless) << c.name;
        EXPECT_EQ(parsed.options->configureOffscreen, c.configureOffscreen) << c.name;
        std::optional<std::string> capture;
        if (parsed.options->capturePath) capture = parsed.options->capturePath->string();
        EXPECT_EQ(capture, c.capture) << c.name;
        // No case sets a delay, so the default of 3 seconds must hold whether or not there is a
        // capture.
        EXPECT_EQ(parsed.options->captureAfter, 3) << c.name;
    }
}

TEST(LaunchOptionsTest, CaptureDelayMustBeAPlainNumberOfSeconds) {
    struct Case {
        const char* text;
        // Empty means the text must be refused.
        std::optional<double> seconds;
    };
    // The range is 0 to 86400 with both ends allowed, so 86401 and -1 fail. An empty value falls
    // back to the default 3, and a leading space or an exponent is accepted, but a trailing unit
    // as in 2s is not. The texts nan and inf are refused even though C number parsing knows them.
    const Case cases[] = {{"0", 0.0},  {"1.5", 1.5},  {"86400", 86400.0}, {"", 3.0},
                          {"-1", {}},  {"abc", {}},   {"2s", {}},         {"nan", {}},
                          {"inf", {}}, {"86401", {}}, {" 2", 2.0},        {"1e1", 10.0}};
    for (const auto& c : cases) {
        auto parsed = readFrom({{"RIVURAZI_CAPTURE_AFTER", c.text}});
        if (c.seconds) {
            ASSERT_TRUE(parsed.options) << c.text;
            EXPECT_DOUBLE_EQ(parsed.options->captureAfter, *c.seconds) << c.text;
        } else {
            EXPECT_FALSE(parsed.options) << c.text;
            // The message has to carry both the variable's name and the text given, so a user can
            // see which setting to correct.
            EXPECT_NE(parsed.error.find("RIVURAZI_CAPTURE_AFTER"), std::string::npos);
            EXPECT_NE(parsed.error.find(c.text), std::string::npos);
        }
    }
}

TEST(LaunchOptionsTest, ScenarioPathIsTakenAsGiven) {
    auto parsed = readFrom({{"RIVURAZI_SCENARIO", "docs/my scenario.json"}});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->scenarioPath, std::filesystem::path("docs/my scenario.json"));
    // An empty value counts as no scenario, not as an empty path.
    EXPECT_FALSE(readFrom({{"RIVURAZI_SCENARIO", ""}}).options->scenarioPath);
}

}  // namespace
}  // namespace rivurazi::desktop
