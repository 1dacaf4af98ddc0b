/*
 * Checks how dock styles are turned into JSON and back, mapped to fills, compared by look, stored,
 * selected and migrated from legacy settings. The first tests call pure functions on styles built
 * by sunset() and plainGrey(). The StyleStore tests go through AppSettings over a simulated Mac,
 * and most of them also look at the raw defaults, because what is stored and what is read back can
 * differ. Legacy settings have to be in the defaults before AppSettings::make runs, since making
 * the store is what migrates them.
 */
#include "settings/dock_style.h"

#include <gtest/gtest.h>

#include <limits>

#include "build_config.h"
#include "platform/log_categories.h"
#include "settings/app_settings.h"
#include "settings_fixture.h"

namespace rivurazi::testing {
namespace {

// JSON has no notation for NaN or infinity. NaN also compares unequal to itself, so a style or
// value holding it cannot be checked with plain equality.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The result of parse is dereferenced unchecked, so pass only text that is a valid UUID.
Uuid id(const char* text) {
    return *Uuid::parse(text);
}

// The lower-case id and the quotes in the name make encode show its upper-casing and escaping.
// Each field differs from plainGrey's, so a swapped or stale member shows up in a comparison.
DockStyle sunset() {
    return {id("a1b2c3d4-0000-4000-8000-00000000abcd"),
            "Sunset \"2\"",
            "#112233",
            "#FF8A00",
            0.25,
            true,
            false,
            0.8};
}
// Line size 0 and opacity 1 are whole numbers, which pins that they are written as 0.0 and 1.0.
DockStyle plainGrey() {
    return {id("00000000-0000-4000-8000-000000000001"), "Grey", "#808080", "#808080", 0, false, true, 1};
}

// MARK: - Pure style functions

TEST(DockStyle, EncodesCompactJsonWithCanonicalIds) {
    auto text = styles::encode({sunset(), plainGrey()});
    ASSERT_TRUE(text);
    // The comparison is on exact text, so member order, the lack of spaces and the number format
    // are all part of what is kept stable.
    EXPECT_EQ(*text,
              R"([{"id":"A1B2C3D4-0000-4000-8000-00000000ABCD","name":"Sunset \"2\"","dockHex":"#112233",)"
              R"("lineHex":"#FF8A00","lineSize":0.25,"softEdge":true,"alongDock":false,"opacity":0.8},)"
              R"({"id":"00000000-0000-4000-8000-000000000001","name":"Grey","dockHex":"#808080",)"
              R"("lineHex":"#808080","lineSize":0.0,"softEdge":false,"alongDock":true,"opacity":1.0}])");
    // Equality holds although the id went in as lower case and was written as upper case: ids
    // compare by value, not by spelling.
    EXPECT_EQ(styles::decode(bytesOf(*text)), std::vector({sunset(), plainGrey()}));
    // An empty list is a valid result and differs from the empty optional that means encoding
    // failed.
    EXPECT_EQ(styles::encode({}), "[]");
}

TEST(DockStyle, NonFiniteNumbersCannotBeEncoded) {
    for (double bad : {kNaN, kInf, -kInf}) {
        // Two copies keep the faults apart, so each number field has to be checked by itself. The
        // first copy follows a good style in its list, which shows that one bad element fails the
        // whole encoding.
        auto a = sunset(), b = sunset();
        a.lineSize = bad;
        b.opacity = bad;
        EXPECT_FALSE(styles::encode({plainGrey(), a}));
        EXPECT_FALSE(styles::encode({b}));
    }
}

// One bad element hides the whole list; extra members and lower-case ids are fine.
TEST(DockStyle, DecodeShapes) {
    // The closing brace is left off so that a case can add members before it, or omit it to get
    // truncated input.
    const std::string good =
        R"({"id":"a1b2c3d4-0000-4000-8000-00000000abcd","name":"Sunset \"2\"","dockHex":"#112233",)"
        R"("lineHex":"#FF8A00","lineSize":0.25,"softEdge":true,"alongDock":false,"opacity":0.8)";
    // Swaps the first match only: replacing "true" changes softEdge and nothing else. The searched
    // text must occur in the sample, because string::replace throws when given the npos of a
    // failed find.
    auto with = [&](const std::string& replaceFrom, const std::string& replaceTo) {
        std::string s = good;
        s.replace(s.find(replaceFrom), replaceFrom.size(), replaceTo);
        return s;
    };
    // The second value is the expected element count, and nullopt means decode refuses the input;
    // 0 is a successful empty list. The same element twice counts as 2, so ids are not made unique
    // here. The id with a leading brace keeps its 36 characters, so a length check alone would not
    // reject it. 1e999 is beyond the largest double, about 1.8e308.
    const std::pair<std::string, std::optional<std::size_t>> cases[] = {
        {"[" + good + "}]", 1},
        {"[" + good + R"(,"extra":[1,{"x":null}]})" + "]", 1},
        {"[" + good + "}," + good + "}]", 2},
        {"[]", 0},
        {" [ ] ", 0},
        {"", std::nullopt},
        {"null", std::nullopt},
        {good + "}", std::nullopt},                                          // object instead of array
        {"[" + good + "}", std::nullopt},                                    // truncated
        {"[" + good + "},1]", std::nullopt},                                 // one bad element
        {"[" + with(R"("name":"Sunset \"2\"",)", "") + "}]", std::nullopt},  // missing member
        {"[" + with("0.25", R"("0.25")") + "}]", std::nullopt},              // number as text
        {"[" + with("true", "1") + "}]", std::nullopt},                      // Boolean as number
        {"[" + with("#112233", "") + "}]", 1},                               // any text is a colour text here
        {"[" + with("\"#112233\"", "null") + "}]", std::nullopt},
        {"[" + with("a1b2c3d4-0000", "a1b2c3d4-000") + "}]", std::nullopt},  // not a UUID
        {"[" + with("a1b2c3d4-0000", "{a1b2c3d4-000") + "}]", std::nullopt},
        {"[" + with("0.8", "1e999") + "}]", std::nullopt},  // overflows to infinity
        {"[" + good + "}]trailing", std::nullopt},
        {std::string(100000, '['), std::nullopt},
        {"[\"\xFF\"]", std::nullopt},
    };
    for (auto& [text, count] : cases) {
        // The label is cut because one case is 100000 characters long.
        SCOPED_TRACE(text.substr(0, 120));
        auto list = styles::decode(bytesOf(text));
        // Stops the test on a mismatch, so the count dereferenced below is known to exist whenever
        // a list does.
        ASSERT_EQ(list.has_value(), count.has_value());
        if (list) {
            EXPECT_EQ(list->size(), *count);
        }
    }
}

TEST(DockStyle, FillsOfBuiltIns) {
    // These tests rely on the order of the built-ins: Dark at index 0, Dot line at index 1.
    auto& dark = styles::builtIn()[0];
    auto& dotLine = styles::builtIn()[1];
    EXPECT_EQ(dark.name, "Dark");
    EXPECT_EQ(styles::defaultBuiltIn().name, "Dot line");
    EXPECT_EQ(styles::fillOf(dotLine), (Fill{Color::black(), Color::white(), 0.7, true, false}));
    // With a midpoint of 1 the first colour covers the whole dock and no line is left.
    EXPECT_EQ(styles::fillOf(dark).midpoint, 1);
    EXPECT_TRUE(styles::isBuiltIn(id(styles::kDotLineId)));
    EXPECT_FALSE(styles::isBuiltIn(sunset().id));

    auto odd = sunset();
    // Text that is not a colour is accepted in a style and only matters here, where the start
    // colour becomes black. The opacity of 0.8 becomes the alpha of both colours.
    odd.dockHex = "nope";
    odd.softEdge = true;
    odd.alongDock = true;
    auto fill = styles::fillOf(odd);
    EXPECT_EQ(fill.start, Color::black().withAlpha(0.8));
    EXPECT_EQ(fill.end, Color::srgb(1, 138 / 255.0, 0, 0.8));
    // The flag is inverted on the way: a soft edge in the style is a fill that is not sharp.
    EXPECT_FALSE(fill.sharp);
    EXPECT_TRUE(fill.alongDock);
    // The midpoint is what the line leaves over: 1 - 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(fill.midpoint, 0.75);
}

TEST(DockStyle, LooksTheSame) {
    // The random id and fixed name make sure that a match rests on appearance and not on identity.
    auto plain = [](const char* hex, double opacity, double lineSize = 0, const char* line = "#FFFFFF") {
        return DockStyle{Uuid::random(), "n", hex, line, lineSize, true, true, opacity};
    };
    auto dotLine = styles::builtIn()[1];
    auto close = dotLine;
    // Dot line's midpoint of 0.7 means a line size of about 0.3, so 0.304 is only about 0.004 away
    // and still looks the same.
    close.lineSize = 0.304;
    close.name = "other";
    auto softer = dotLine;
    softer.softEdge = true;
    EXPECT_TRUE(styles::looksTheSame(plain("#000000", 1), styles::builtIn()[0]));
    // Both are solid black for different reasons: in the first the line is too thin to count at
    // 0.004, in the second the line is 0.9 wide but has the dock's colour. The opacities differ by
    // 0.004, which is ignored; the 0.01 in the next check is not.
    EXPECT_TRUE(styles::looksTheSame(plain("#000000", 0.996, 0.004), plain("#000000", 1, 0.9, "#000000")));
    EXPECT_FALSE(styles::looksTheSame(plain("#000000", 0.99), styles::builtIn()[0]));
    EXPECT_FALSE(styles::looksTheSame(plain("#ffffff", 1), plain("#FFFFFF", 1)));  // texts compare exactly
    EXPECT_TRUE(styles::looksTheSame(close, dotLine));
    EXPECT_FALSE(styles::looksTheSame(softer, dotLine));
    EXPECT_FALSE(styles::looksTheSame(plain("#000000", 1), dotLine));
}

TEST(IndicatorShape, CaseNamesReadBackExactly) {
    for (auto shape : {IndicatorShape::circle, IndicatorShape::pill, IndicatorShape::bar})
        EXPECT_EQ(indicatorShapeFromText(caseName(shape)), shape);
    // Reading neither folds case nor trims spaces.
    for (const char* text : {"Circle", "PILL", " bar", "", "square"})
        EXPECT_FALSE(indicatorShapeFromText(text));
}

// MARK: - Store operations

using StyleStore = SettingsFixture;

TEST_F(StyleStore, SelectedStyleFallbacks) {
    auto custom = sunset();
    // A custom style named "Grey" that carries Dark's id, to see which of the two a lookup
    // returns.
    auto impostor = plainGrey();
    impostor.id = id(styles::kDarkId);
    const std::pair<std::optional<Value>, const char*> cases[] = {
        {std::nullopt, "Dot line"},
        {"00000000-0000-0000-0000-00000000d001", "Dark"},  // either case
        {"A1B2C3D4-0000-4000-8000-00000000ABCD", "Sunset \"2\""},
        {"a1b2c3d4-0000-4000-8000-00000000abcd", "Sunset \"2\""},
        {"11111111-0000-4000-8000-000000000000", "Dot line"},  // names no style
        {"not a uuid", "Dot line"},
        {42, "Dot line"},
        {styles::kDarkId, "Dark"},  // the built-in wins over a custom style with its id
    };
    auto& s = makeStore();
    ASSERT_TRUE(s.setCustomStyles({custom, impostor}));
    for (auto& [stored, expected] : cases) {
        // The selection is written straight to the defaults, behind the store's back, so the store
        // has to look at the current value on each read.
        if (stored) {
            mac.defaults().set(keys::kSelectedStyleID, *stored);
        } else {
            mac.defaults().remove(keys::kSelectedStyleID);
        }
        SCOPED_TRACE(expected);
        EXPECT_EQ(s.selectedStyle().name, expected);
        // Found among a list read just before, by the same rules.
        EXPECT_EQ(s.selectedStyle(s.customStyles()).name, expected);
        // Reading falls back without rewriting the setting.
        if (stored) {
            EXPECT_EQ(mac.defaults().stored().at(keys::kSelectedStyleID), *stored);
        }
    }

    // The selection names a style that was stored, but the list bytes no longer decode, so there
    // is nothing to find and the default built-in is used.
    mac.defaults().set(keys::kSelectedStyleID, custom.id.text());
    mac.defaults().set(keys::kCustomStyles, bytesOf("[{]"));
    EXPECT_EQ(s.selectedStyle().name, "Dot line");
}

TEST_F(StyleStore, SaveReplacesInPlaceOrAppends) {
    auto& s = makeStore();
    auto a = sunset(), b = plainGrey();
    s.saveAndSelect(a);
    s.saveAndSelect(b);
    // Styles are matched by id. The renamed one keeps first place although b was saved after it,
    // and becomes selected again.
    auto changed = a;
    changed.name = "Renamed";
    s.saveAndSelect(changed);
    EXPECT_EQ(s.customStyles(), std::vector({changed, b}));
    EXPECT_EQ(s.selectedStyle(), changed);
    auto c = a;
    // Only the id differs from the original, which is enough to make it a new entry at the end.
    c.id = Uuid::random();
    s.saveAndSelect(c);
    EXPECT_EQ(s.customStyles(), std::vector({changed, b, c}));
    EXPECT_EQ(mac.defaults().stored().at(keys::kSelectedStyleID), Value(c.id.text()));
}

TEST_F(StyleStore, DeleteSelectedFallsBackOtherKeepsSelection) {
    auto& s = makeStore();
    s.saveAndSelect(sunset());
    s.saveAndSelect(plainGrey());
    // plainGrey was saved last, so it holds the selection and removing the other style must leave
    // it alone.
    s.deleteStyle(sunset().id);  // not selected
    EXPECT_EQ(s.customStyles(), std::vector({plainGrey()}));
    EXPECT_EQ(s.selectedStyle(), plainGrey());
    s.deleteStyle(plainGrey().id);  // selected
    EXPECT_TRUE(s.customStyles().empty());
    // The fallback is written out as Dot line's id; the key is not just removed or left pointing
    // at the deleted style.
    EXPECT_EQ(mac.defaults().stored().at(keys::kSelectedStyleID), Value(styles::kDotLineId));
    // The list is written even when nothing matched.
    clearCounts();
    s.deleteStyle(sunset().id);
    EXPECT_EQ(textOf(*storedBytes(keys::kCustomStyles)), "[]");
    EXPECT_GE(signalled, 1);
}

// MARK: - Mends: undecodable bytes are kept, non-finite lists are not written

struct BackupCase {
    const char* name;
    const char* key;
    const char* backupKey;
    std::function<void(AppSettings&)> write;
};

TEST_F(StyleStore, UnreadableBytesAreKeptBeforeTheyAreReplaced) {
    const BackupCase cases[] = {
        {"setCustomStyles", keys::kCustomStyles, keys::kCustomStylesUnreadable,
         [](AppSettings& s) { s.setCustomStyles({sunset()}); }},
        {"saveAndSelect", keys::kCustomStyles, keys::kCustomStylesUnreadable,
         [](AppSettings& s) { s.saveAndSelect(sunset()); }},
        {"deleteStyle", keys::kCustomStyles, keys::kCustomStylesUnreadable,
         [](AppSettings& s) { s.deleteStyle(sunset().id); }},
        {"setPerAppColors", keys::kIndicatorPerAppColors, keys::kIndicatorPerAppColorsUnreadable,
         [](AppSettings& s) {
             s.setPerAppColors({{"com.a", "#FF0000"}});
         }},
    };
    // Two kinds of unreadable value: bytes that are not JSON, and a string where bytes are
    // expected, which is refused although its text would decode as an empty list.
    const Value unreadable[] = {bytesOf(R"([{"id":"x"}, garbage)"), Value("[]")};
    for (auto& c : cases) {
        for (auto& bad : unreadable) {
            SCOPED_TRACE(std::string(c.name) + " over " + bad.typeName());
            // A new Mac for each pair, because the log line counts below start from zero.
            sim::SimulatedMac fresh;
            auto s = AppSettings::make(fresh);
            // Set after the store is made, so it is the write under test that meets the bad value
            // and not the migration.
            fresh.defaults().set(c.key, bad);
            c.write(*s);
            EXPECT_EQ(fresh.defaults().stored().at(c.backupKey), bad);
            EXPECT_NE(fresh.defaults().stored().at(c.key), bad);
            // The copy is reported once; the second write below must add no further line.
            ASSERT_EQ(fresh.log().lines(logcat::kSettings).size(), 1u);
            EXPECT_EQ(fresh.log().records().back().subsystem, build::kBundleIdentifier);
            // A second write finds readable bytes and keeps the first copy.
            c.write(*s);
            EXPECT_EQ(fresh.defaults().stored().at(c.backupKey), bad);
            EXPECT_EQ(fresh.log().lines(logcat::kSettings).size(), 1u);
        }
    }
    // Readable or absent bytes leave no copy.
    auto& s = makeStore();
    // The first write finds no list at all and the second finds a readable one, so neither has
    // anything to keep.
    s.setCustomStyles({sunset()});
    s.setCustomStyles({});
    s.setPerAppColors({});
    EXPECT_FALSE(mac.defaults().stored().count(keys::kCustomStylesUnreadable));
    EXPECT_FALSE(mac.defaults().stored().count(keys::kIndicatorPerAppColorsUnreadable));
    EXPECT_TRUE(mac.log().lines(logcat::kSettings).empty());
}

TEST_F(StyleStore, ListWithNonFiniteNumberIsNotWritten) {
    auto& s = makeStore();
    s.saveAndSelect(sunset());
    Bytes before = *storedBytes(keys::kCustomStyles);
    auto bad = plainGrey();
    bad.opacity = kInf;
    // Forgets the signals and hook calls caused by the first save, so the zero checks at the end
    // cover the refused writes only.
    clearCounts();
    EXPECT_FALSE(s.setCustomStyles({sunset(), bad}));
    // The refusal is not reported here, so it shows only in the stored state. Selecting the style
    // anyway would name one that is not in the list, and reading would then fall back to Dot line.
    s.saveAndSelect(bad);
    // A valid opacity again leaves the line size as the only reason to refuse.
    bad.opacity = 1;
    bad.lineSize = kNaN;
    s.saveAndSelect(bad);
    EXPECT_EQ(*storedBytes(keys::kCustomStyles), before);
    EXPECT_EQ(s.selectedStyle(), sunset());
    EXPECT_EQ(signalled, 0);
    EXPECT_TRUE(hooksCalled.empty());
}

// MARK: - Migration of legacy settings

struct MigrationCase {
    const char* name;
    ValueMap stored;
    // The selected built-in, or nothing when a migrated custom style is expected.
    std::optional<const char*> builtInId;
    DockStyle migrated{};
};

// The id stays at its default because the real one is not known in advance; the test copies it in
// before comparing.
DockStyle migrated(const char* dock, const char* line, double lineSize, bool soft, bool along,
                   double opacity) {
    return DockStyle{{}, "My style", dock, line, lineSize, soft, along, opacity};
}

// A selection already stored stops the migration, even one that is not a UUID. Otherwise the
// legacy values become a style, and if it looks like a built-in, that one is selected and no
// custom style is made. An entirely empty domain gets Dot line.
std::vector<MigrationCase> migrationCases() {
    namespace legacy = keys::legacy;
    // Missing, wrongly typed or non-finite values take defaults: black, end colour #FF8A00,
    // midpoint 0.5, soft, along the dock, opacity 0.5. So opacity "1" as text gives 0.5 while the
    // number 1 counts, and a 0 for along-dock is not read as false. Without the gradient both
    // colours are the same and the line size is 0. A midpoint of 0.7 gives a line size of 0.3,
    // which together with the sharp edge matches Dot line.
    return {
        {"fresh", {}, styles::kDotLineId},
        {"already_selected",
         {{keys::kSelectedStyleID, styles::kDarkId}, {legacy::kUseGradient, true}},
         styles::kDarkId},
        {"selected_garbage_is_kept",
         {{keys::kSelectedStyleID, "zzz"}, {legacy::kColorHex, "#123456"}},
         "zzz"},
        {"black_opaque_is_dark", {{legacy::kColorHex, "#000000"}, {legacy::kOpacity, 1}}, styles::kDarkId},
        {"nearly_opaque_is_dark",
         {{legacy::kColorHex, "#000000"}, {legacy::kOpacity, 0.996}},
         styles::kDarkId},
        {"gradient_is_dot_line",
         {{legacy::kUseGradient, true},
          {legacy::kGradientStartHex, "#000000"},
          {legacy::kGradientEndHex, "#FFFFFF"},
          {legacy::kGradientMidpoint, 0.7},
          {legacy::kGradientSharp, true},
          {legacy::kGradientAlongDock, false},
          {legacy::kOpacity, 1.0}},
         styles::kDotLineId},
        {"gradient_alone",
         {{legacy::kUseGradient, true}},
         {},
         migrated("#000000", "#FF8A00", 0.5, true, true, 0.5)},
        {"gradient_start_from_colour",
         {{legacy::kUseGradient, true}, {legacy::kColorHex, "#123456"}, {legacy::kGradientAlongDock, 0}},
         {},
         migrated("#123456", "#FF8A00", 0.5, true, true, 0.5)},
        {"colour_alone",
         {{legacy::kColorHex, "#123456"}},
         {},
         migrated("#123456", "#123456", 0, false, false, 0.5)},
        {"gradient_off", {{legacy::kUseGradient, false}, {legacy::kOpacity, 1}}, styles::kDarkId},
        {"gradient_off_translucent",
         {{legacy::kUseGradient, false}},
         {},
         migrated("#000000", "#000000", 0, false, false, 0.5)},
        {"opacity_not_a_number",
         {{legacy::kColorHex, "#000000"}, {legacy::kOpacity, "1"}},
         {},
         migrated("#000000", "#000000", 0, false, false, 0.5)},
        {"opacity_nan",
         {{legacy::kColorHex, "#000000"}, {legacy::kOpacity, kNaN}},
         {},
         migrated("#000000", "#000000", 0, false, false, 0.5)},
        {"midpoint_infinite",
         {{legacy::kUseGradient, true}, {legacy::kGradientMidpoint, kInf}},
         {},
         migrated("#000000", "#FF8A00", 0.5, true, true, 0.5)},
        {"colour_wrong_type", {{legacy::kColorHex, 5}, {legacy::kOpacity, 1}}, styles::kDarkId},
    };
}

TEST_F(StyleStore, MigratesLegacySettingsOnce) {
    for (auto& c : migrationCases()) {
        SCOPED_TRACE(c.name);
        sim::SimulatedMac fresh;
        for (auto& [key, value] : c.stored) fresh.defaults().set(key, value);
        auto s = AppSettings::make(fresh);
        // at() throws when the key is absent, so this also requires that a selection has been
        // written in every case, the fresh one included.
        auto selected = fresh.defaults().stored().at(keys::kSelectedStyleID);
        auto customs = s->customStyles();
        if (c.builtInId) {
            EXPECT_EQ(selected, Value(*c.builtInId));
            EXPECT_TRUE(customs.empty());
        } else {
            ASSERT_EQ(customs.size(), 1u);
            auto expected = c.migrated;
            // The new style's id differs from the table's, so it is taken over; all other fields
            // must match exactly.
            expected.id = customs[0].id;
            EXPECT_EQ(customs[0], expected);
            EXPECT_EQ(selected, Value(customs[0].id.text()));
        }
        // Making the store again over the same domain migrates nothing more.
        auto again = AppSettings::make(fresh);
        // The selection written the first time is what stops a second migration, which would
        // otherwise add another custom style.
        EXPECT_EQ(again->customStyles(), customs);
        EXPECT_EQ(fresh.defaults().stored().at(keys::kSelectedStyleID), selected);
        // Legacy keys are read, never removed.
        for (auto& [key, value] : c.stored) {
            // Only the types are compared, because the stored NaN of one case would not equal
            // itself.
            EXPECT_EQ(fresh.defaults().stored().at(key).typeName(), std::string(value.typeName())) << key;
        }
    }
}

}  // namespace
}  // namespace rivurazi::testing
