#include "settings/color_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace rivurazi {
namespace {

struct ParseCase {
    std::string text;
    std::optional<std::array<int, 3>> rgb;
};

// The "#" is optional and single, exactly six characters follow, and a sign is read the way an
// unsigned number reader reads one.
TEST(ColorText, ParseExamples) {
    const ParseCase cases[] = {
        {"#FF8A00", {{255, 138, 0}}},
        {"ff8a00", {{255, 138, 0}}},
        {"#ff8A00", {{255, 138, 0}}},
        {"000000", {{0, 0, 0}}},
        {"+0FF8A", {{0, 255, 138}}},
        {"#+00001", {{0, 0, 1}}},
        {"-00000", {{0, 0, 0}}},
        {"-00001", std::nullopt},
        {"FF8A0", std::nullopt},
        {"#FF8A000", std::nullopt},
        {"##FF8A0", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#GG0000", std::nullopt},
        {" FF8A0", std::nullopt},
        {"FF8A0 ", std::nullopt},
        {"0xFF8A", std::nullopt},
        {"++0000", std::nullopt},
        {"+-0000", std::nullopt},
        {std::string("FF\0"
                     "8A0",
                     6),
         std::nullopt},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", std::nullopt},
        {std::string(1 << 20, 'F'), std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE("\"" + c.text.substr(0, 16) + "\"");
        auto color = color_text::parse(c.text);
        ASSERT_EQ(color.has_value(), c.rgb.has_value());
        if (!color) continue;
        EXPECT_EQ(*color, Color::srgb((*c.rgb)[0] / 255.0, (*c.rgb)[1] / 255.0, (*c.rgb)[2] / 255.0, 1));
    }
}

TEST(ColorText, FormatExamples) {
    const std::pair<Color, const char*> cases[] = {
        {Color::srgb(1, 138 / 255.0, 0), "#FF8A00"},
        {Color::srgb(1, 138 / 255.0, 0, 0.5), "#FF8A00"},  // alpha is not part of the text
        {Color::srgb(0.5, 0.5, 0.5), "#808080"},           // 127.5 rounds away from zero
        {Color::srgb(0.25, 0.75, 0.002), "#40BF01"},
        {Color::white(), "#FFFFFF"},
        {Color::pattern(), "#000000"},  // no sRGB components
        // Out-of-range components still give a colour text that reads back.
        {Color::srgb(1.2, -0.1, std::numeric_limits<double>::quiet_NaN()), "#FF0000"},
    };
    for (auto& [color, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(color_text::format(color), expected);
    }
}

TEST(ColorText, FormatThenParseKeepsTheText) {
    for (int v = 0; v < 256; ++v) {
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", v, 255 - v, v ^ 0x5A);
        auto color = color_text::parse(text);
        ASSERT_TRUE(color) << text;
        EXPECT_EQ(color_text::format(*color), text);
    }
}

TEST(ColorText, Halfway) {
    EXPECT_EQ(color_text::halfway(Color::black(), Color::white()), Color::srgb(0.5, 0.5, 0.5, 1));
    EXPECT_EQ(color_text::halfway(Color::srgb(1, 0, 0, 1), Color::srgb(0, 0, 1, 0)),
              Color::srgb(0.5, 0, 0.5, 0.5));
    // A colour without sRGB components cannot be mixed: the first colour comes back.
    EXPECT_EQ(color_text::halfway(Color::white(), Color::pattern()), Color::white());
    EXPECT_EQ(color_text::halfway(Color::pattern(), Color::white()), Color::pattern());
}

}  // namespace
}  // namespace rivurazi
