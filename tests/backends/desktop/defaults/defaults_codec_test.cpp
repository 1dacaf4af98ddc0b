/*
 * Tests the text form in which a settings domain is stored: typed values go through encode and
 * decode, hand-written JSON goes into decode alone, and the Base64 and UTF-8 helpers are checked
 * on their own. A decode result carries both the values it could read and a report of damage, so
 * the tests look at the two together. The last two tests cover the rules that turn a domain name
 * into a file path, and one of them works by changing process-wide environment variables.
 */
#include "backends/desktop/defaults/defaults_codec.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <cmath>
#include <limits>

#include "backends/desktop/defaults/defaults_location.h"

namespace rivurazi::desktop {
namespace {

TEST(DefaultsCodecTest, EveryTypeAndEdgeValueSurvivesEncodeDecode) {
    // The integer limits catch a path through double, whose 53 bits of precision would round
    // 9223372036854775807. 5e-324 is the smallest positive double, so it shows an underflow to
    // zero.
    ValueMap values{
        {"off", Value(false)},
        {"on", Value(true)},
        {"max", Value(std::numeric_limits<std::int64_t>::max())},
        {"min", Value(std::numeric_limits<std::int64_t>::min())},
        {"tenth", Value(0.1)},
        {"whole float", Value(3.0)},
        {"tiny", Value(5e-324)},
        {"text", Value("h\xC3\xA9llo \"quoted\"\n\ttab")},
        {"empty text", Value("")},
        {"bytes", Value(Bytes{0x00, 0xFF, 0x10, 0x80, 0x7F})},
        {"no bytes", Value(Bytes{})},
        {"", Value(1)},
    };
    auto decoded = DefaultsCodec::decode(DefaultsCodec::encode(values));
    EXPECT_FALSE(decoded.damaged()) << decoded.summary();
    EXPECT_EQ(decoded.values, values);  // equality includes the type: 3.0 stays a float
}

TEST(DefaultsCodecTest, FloatsJsonCannotHoldStillRoundTrip) {
    ValueMap values{{"inf", Value(std::numeric_limits<double>::infinity())},
                    {"-inf", Value(-std::numeric_limits<double>::infinity())},
                    {"nan", Value(std::numeric_limits<double>::quiet_NaN())}};
    auto decoded = DefaultsCodec::decode(DefaultsCodec::encode(values));
    ASSERT_FALSE(decoded.damaged()) << decoded.summary();
    EXPECT_EQ(decoded.values.at("inf"), values.at("inf"));
    EXPECT_EQ(decoded.values.at("-inf"), values.at("-inf"));
    // NaN compares unequal to itself, so it needs isnan where the infinities can use equality.
    EXPECT_TRUE(std::isnan(*decoded.values.at("nan").asNumber()));
}

TEST(DefaultsCodecTest, BadEntriesAreReportedWhileGoodOnesAreKept) {
    struct Case {
        const char* entry;
        bool readable;
    };
    // 9223372036854775808 is one above the largest 64-bit integer. AP8 stands for the bytes 00 FF
    // but lacks its closing "=", so unpadded Base64 counts as damage too.
    const Case cases[] = {
        {R"({"type":"bool","value":true})", true},
        {R"({"type":"float","value":2})", true},  // a hand-written whole number is still a float
        {R"({"type":"bool","value":1})", false},
        {R"({"type":"integer","value":1.5})", false},
        {R"({"type":"integer","value":9223372036854775808})", false},
        {R"({"type":"float","value":"fast"})", false},
        {R"({"type":"string","value":7})", false},
        {R"({"type":"data","value":"not base64!"})", false},
        {R"({"type":"data","value":"AP8"})", false},
        {R"({"type":"date","value":"2024"})", false},
        {R"({"value":true})", false},
        {R"(true)", false},
    };
    for (const auto& c : cases) {
        // Puts each probe beside a good entry in one document, so that a bad probe is seen to cost
        // only itself.
        auto text = std::string(R"({"good":{"type":"integer","value":7},"probe":)") + c.entry + "}";
        auto decoded = DefaultsCodec::decode(text);
        EXPECT_FALSE(decoded.unreadable) << c.entry;
        EXPECT_EQ(decoded.values.at("good"), Value(7)) << c.entry;
        EXPECT_EQ(decoded.values.count("probe") == 1, c.readable) << c.entry;
        EXPECT_EQ(decoded.damaged(), !c.readable) << c.entry;
    }
}

TEST(DefaultsCodecTest, TextThatIsNoDocumentIsUnreadable) {
    // The array and the quoted string are valid JSON, so parsing alone is not enough: the top
    // level must be an object.
    for (const char* text : {"", "garbage{", "[1,2]", "\"text\"", "{\"a\":"}) {
        auto decoded = DefaultsCodec::decode(text);
        EXPECT_TRUE(decoded.unreadable) << text;
        EXPECT_TRUE(decoded.values.empty()) << text;
    }
}

TEST(DefaultsCodecTest, Base64MatchesTheStandardAlphabetAndRejectsJunk) {
    EXPECT_EQ(DefaultsCodec::base64(bytesOf("")), "");
    EXPECT_EQ(DefaultsCodec::base64(bytesOf("f")), "Zg==");
    EXPECT_EQ(DefaultsCodec::base64(bytesOf("fo")), "Zm8=");
    EXPECT_EQ(DefaultsCodec::base64(bytesOf("foobar")), "Zm9vYmFy");
    // FB FF splits into the six-bit groups 62, 63 and 60, which reaches the last two characters of
    // the alphabet, "+" and "/".
    EXPECT_EQ(DefaultsCodec::base64(Bytes{0xFB, 0xFF}), "+/8=");
    // Padding that is missing, too long, in the middle or in front is refused, as is a character
    // outside the alphabet.
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!mFy", "=Zg="})
        EXPECT_FALSE(DefaultsCodec::fromBase64(bad)) << bad;
}

TEST(DefaultsCodecTest, Utf8CheckRejectsMalformedSequences) {
    EXPECT_TRUE(DefaultsCodec::isValidUtf8("plain"));
    EXPECT_TRUE(DefaultsCodec::isValidUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));
    // In order: a sequence cut short, an overlong form of "/", the surrogate U+D800, U+110000 just
    // above the last code point, a lone continuation byte, and a three-byte sequence without its
    // last byte.
    for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "a\xE2\x82"})
        EXPECT_FALSE(DefaultsCodec::isValidUtf8(bad));
}

TEST(DefaultsLocationTest, DomainNamesCannotLeaveTheFolder) {
    for (const char* ok : {"app.rivurazi.Rivurazi", "com.apple.dock", "a_b-c.9"})
        EXPECT_TRUE(DefaultsLocation::isValidDomain(ok)) << ok;
    for (const char* bad :
         {"", "..", "../etc", "a/b", "a..b", ".hidden", "-rf", "with space", "a\\b", "caf\xC3\xA9", "/abs"})
        EXPECT_FALSE(DefaultsLocation::isValidDomain(bad)) << bad;
    EXPECT_FALSE(DefaultsLocation::isValidDomain(std::string(201, 'a')));
}

TEST(DefaultsLocationTest, FolderFollowsXdgConfigHomeElseHome) {
    auto savedConfig = qgetenv("XDG_CONFIG_HOME");
    auto savedHome = qgetenv("HOME");
    qputenv("HOME", "/some/home");
    qputenv("XDG_CONFIG_HOME", "/some/config");
    EXPECT_EQ(DefaultsLocation::fileFor("com.apple.dock"),
              std::filesystem::path("/some/config/rivurazi/com.apple.dock.json"));
    // The XDG specification has relative paths ignored, so the folder falls back to .config under
    // HOME.
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    EXPECT_EQ(DefaultsLocation::folder(), std::filesystem::path("/some/home/.config/rivurazi"));
    EXPECT_FALSE(DefaultsLocation::fileFor("../x"));
    qputenv("XDG_CONFIG_HOME", savedConfig);
    qputenv("HOME", savedHome);
}

}  // namespace
}  // namespace rivurazi::desktop
