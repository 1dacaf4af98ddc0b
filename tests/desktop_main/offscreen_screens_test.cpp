/*
 * Checks the conversion of scenario screens into the JSON screen list for Qt's offscreen platform,
 * and the file and platform argument that hand it over. The generated JSON is parsed back into
 * integer rectangles, so the comparisons do not depend on formatting or key order.
 */
#include "desktop_main/offscreen_screens.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace rivurazi::desktop {
namespace {

struct QtRect {
    int x, y, width, height;
    friend bool operator==(const QtRect&, const QtRect&) = default;
};
// Lets a failed comparison print readable rectangles; it sits in the type's own namespace so that
// GoogleTest finds it.
std::ostream& operator<<(std::ostream& os, const QtRect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

std::vector<QtRect> qtScreens(const std::string& json) {
    // Malformed JSON or a missing key throws here or in the loop below, which fails the test
    // instead of giving a shorter list.
    auto doc = nlohmann::json::parse(json);
    std::vector<QtRect> out;
    for (auto& s : doc.at("screens"))
        out.push_back({s.at("x").get<int>(), s.at("y").get<int>(), s.at("width").get<int>(),
                       s.at("height").get<int>()});
    return out;
}

// Scenario screens are in window-server space (y up from the primary screen's bottom); Qt's
// offscreen screens are y down from the primary screen's top, primary first.
TEST(OffscreenScreensTest, ScenarioScreensBecomeQtsScreenList) {
    struct Case {
        const char* name;
        std::vector<Screen> screens;
        std::vector<QtRect> expected;
    };
    auto screen = [](double x, double y, double w, double h) {
        return Screen{Rect(x, y, w, h), Rect(x, y, w, h)};
    };
    // Qt's y is the primary height minus the screen's top edge. The 1080 high screen on the right
    // gives 900 - (0 + 1080) = -180, the one above gives 900 - (900 + 800) = -800, and the one
    // below gives 900 - (-768 + 768) = 900. An empty list still yields one 1440 by 900 screen.
    const Case cases[] = {
        {"one screen", {screen(0, 0, 1440, 900)}, {{0, 0, 1440, 900}}},
        {"second to the right, bottoms aligned",
         {screen(0, 0, 1440, 900), screen(1440, 0, 1920, 1080)},
         {{0, 0, 1440, 900}, {1440, -180, 1920, 1080}}},
        {"second above",
         {screen(0, 0, 1440, 900), screen(0, 900, 1280, 800)},
         {{0, 0, 1440, 900}, {0, -800, 1280, 800}}},
        {"second below and left",
         {screen(0, 0, 1440, 900), screen(-1024, -768, 1024, 768)},
         {{0, 0, 1440, 900}, {-1024, 900, 1024, 768}}},
        {"fractions round", {screen(0, 0, 1439.6, 899.5)}, {{0, 0, 1440, 900}}},
        {"no screens: one to draw on", {}, {{0, 0, 1440, 900}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtScreens(OffscreenScreens::configJson(c.screens)), c.expected) << c.name;
}

TEST(OffscreenScreensTest, ConfigFileIsWrittenForThePlatformArgument) {
    auto path = OffscreenScreens::writeConfig({Screen{Rect(0, 0, 1280, 800), Rect(0, 0, 1280, 800)}});
    // The path is optional and is dereferenced from here on, so the test has to stop if no file
    // was written.
    ASSERT_TRUE(path);
    std::ifstream in(*path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(qtScreens(text.str()), (std::vector<QtRect>{{0, 0, 1280, 800}}));
    EXPECT_EQ(OffscreenScreens::platformArgument(*path), "offscreen:configfile=" + path->string());
    // The file outlasts the call that wrote it, so the test removes it itself.
    std::filesystem::remove(*path);
}

}  // namespace
}  // namespace rivurazi::desktop
