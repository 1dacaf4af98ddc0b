/*
 * Checks the settings store against a simulated Mac: what readers answer for stored, absent or
 * malformed values, what setters write, and who is told of a change and when. Tests put values
 * into the defaults or post notifications, then compare the store's answers with the fixture's
 * counts of signals and hook calls. Notifications from the process's own centre arrive during the
 * post, while distributed and Darwin ones reach the store when the main loop runs, so those tests
 * check before and after runUntilIdle.
 */
#include "settings/app_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "build_config.h"
#include "settings/color_text.h"
#include "settings_fixture.h"

namespace rivurazi::testing {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// What the store answers for a key, as a typed value, so one table covers every reader.
Value readBack(const AppSettings& s, const std::string& key) {
    if (key == keys::kEnabled) return s.enabled();
    if (key == keys::kShowMenuBarIcon) return s.showMenuBarIcon();
    if (key == keys::kIndicatorsEnabled) return s.indicatorsEnabled();
    if (key == keys::kIndicatorGlow) return s.indicatorGlow();
    if (key == keys::kHideAppleIndicators) return s.hideAppleIndicators();
    if (key == keys::kIndicatorSize) return s.indicatorSize();
    if (key == keys::kIndicatorDistanceToIcon) return s.indicatorDistanceToIcon();
    if (key == keys::kIndicatorShape) return std::string(caseName(s.indicatorShape()));
    // The colour is compared in its formatted form, which has capital digits and a leading hash. A
    // stored "00FF00" therefore reads back as "#00FF00".
    if (key == keys::kIndicatorColorHex) return color_text::format(s.indicatorColor());
    // ADD_FAILURE does not leave the function, so a value is still returned. A new key in the
    // table needs a reader here.
    ADD_FAILURE() << "no reader for " << key;
    return false;
}

struct ReadCase {
    const char* name;
    const char* key;
    // Empty means that nothing is stored under the key, so the reader has only the registered
    // default to answer with.
    std::optional<Value> stored;
    Value expected;
};

// GoogleTest finds this by argument lookup and prints the row's name in place of a dump of the
// struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// Sizes are held to 2 to 14 and distances to 0 to 12, so 20.0 reads as 14.0 and -5.0 as 0.0.
// Infinity is not clamped to the nearer end but answers the default, as NaN does. An integer is
// accepted where a double is expected, but a boolean or a text is not. Shape words must match
// exactly, including case and spaces.
const ReadCase kReadCases[] = {
    {"fresh_enabled", keys::kEnabled, {}, true},
    {"fresh_showMenuBarIcon", keys::kShowMenuBarIcon, {}, true},
    {"fresh_indicatorsEnabled", keys::kIndicatorsEnabled, {}, true},
    {"fresh_indicatorGlow", keys::kIndicatorGlow, {}, false},
    {"fresh_hideAppleIndicators", keys::kHideAppleIndicators, {}, false},
    {"fresh_size", keys::kIndicatorSize, {}, 4.0},
    {"fresh_distance", keys::kIndicatorDistanceToIcon, {}, 3.0},
    {"fresh_shape", keys::kIndicatorShape, {}, "circle"},
    {"fresh_colour", keys::kIndicatorColorHex, {}, "#FFFFFF"},
    {"stored_bool", keys::kHideAppleIndicators, true, true},
    {"bool_as_text", keys::kEnabled, "NO", true},
    {"bool_as_integer", keys::kIndicatorGlow, 1, false},
    {"size_above", keys::kIndicatorSize, 20.0, 14.0},
    {"size_below", keys::kIndicatorSize, 1.0, 2.0},
    {"size_integer", keys::kIndicatorSize, 7, 7.0},
    {"size_text", keys::kIndicatorSize, "9", 4.0},
    {"size_bool", keys::kIndicatorSize, true, 4.0},
    {"size_nan", keys::kIndicatorSize, kNaN, 4.0},
    {"size_inf", keys::kIndicatorSize, kInf, 4.0},
    {"size_minus_inf", keys::kIndicatorSize, -kInf, 4.0},
    {"distance_below", keys::kIndicatorDistanceToIcon, -5.0, 0.0},
    {"distance_above", keys::kIndicatorDistanceToIcon, 15, 12.0},
    {"distance_bytes", keys::kIndicatorDistanceToIcon, bytesOf("3"), 3.0},
    {"distance_nan", keys::kIndicatorDistanceToIcon, kNaN, 3.0},
    {"distance_inf", keys::kIndicatorDistanceToIcon, kInf, 3.0},
    {"shape_pill", keys::kIndicatorShape, "pill", "pill"},
    {"shape_bar", keys::kIndicatorShape, "bar", "bar"},
    {"shape_capital", keys::kIndicatorShape, "Pill", "circle"},
    {"shape_other_word", keys::kIndicatorShape, "square", "circle"},
    {"shape_padded", keys::kIndicatorShape, " bar", "circle"},
    {"shape_number", keys::kIndicatorShape, 1, "circle"},
    {"colour_text", keys::kIndicatorColorHex, "#ff8a00", "#FF8A00"},
    {"colour_without_hash", keys::kIndicatorColorHex, "00FF00", "#00FF00"},
    {"colour_bad_digit", keys::kIndicatorColorHex, "#GG0000", "#FFFFFF"},
    {"colour_number", keys::kIndicatorColorHex, 0xFF0000, "#FFFFFF"},
    {"colour_huge_text", keys::kIndicatorColorHex, std::string(1 << 20, 'A'), "#FFFFFF"},
};

class ReadRules : public SettingsFixture, public ::testing::WithParamInterface<ReadCase> {};

// Every reader answers its fallback for absent, out-of-range and wrongly typed values.
TEST_P(ReadRules, ReadsStoredValueOrFallback) {
    auto& c = GetParam();
    // The value is in place before the store is made, so the reader meets it as left over from an
    // earlier run, not as a change.
    if (c.stored) mac.defaults().set(c.key, *c.stored);
    auto& s = makeStore();
    EXPECT_EQ(readBack(s, c.key), c.expected);
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllKeys, ReadRules, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFixture, RegistersExactlyTheNineDefaults) {
    makeStore();
    ValueMap expected = {{keys::kEnabled, true},
                         {keys::kShowMenuBarIcon, true},
                         {keys::kIndicatorsEnabled, true},
                         {keys::kIndicatorColorHex, "#FFFFFF"},
                         {keys::kIndicatorSize, 4.0},
                         {keys::kIndicatorDistanceToIcon, 3.0},
                         {keys::kIndicatorShape, "circle"},
                         {keys::kIndicatorGlow, false},
                         {keys::kHideAppleIndicators, false}};
    // Whole maps are compared, so a default registered without being listed here fails the test as
    // surely as a missing one.
    EXPECT_EQ(mac.defaults().registered(), expected);
}

TEST_F(SettingsFixture, WritesClampAndStoreTheirTextForms) {
    auto& s = makeStore();
    s.setIndicatorSize(30);
    s.setIndicatorDistanceToIcon(15);
    s.setIndicatorShape(IndicatorShape::bar);
    // The text form has no alpha: 1 gives FF, 138 of 255 gives 8A and 0 gives 00, while the
    // opacity of 0.5 is left out of "#FF8A00".
    s.setIndicatorColor(Color::srgb(1, 138 / 255.0, 0, 0.5));
    // This is a reference to the live map, so the check after the NaN write sees the current
    // contents, not a snapshot.
    auto& stored = mac.defaults().stored();
    EXPECT_EQ(stored.at(keys::kIndicatorSize), Value(14.0));
    EXPECT_EQ(stored.at(keys::kIndicatorDistanceToIcon), Value(12.0));
    EXPECT_EQ(stored.at(keys::kIndicatorShape), Value("bar"));
    EXPECT_EQ(stored.at(keys::kIndicatorColorHex), Value("#FF8A00"));

    // A NaN has no clamped form: the write is dropped.
    clearCounts();
    s.setIndicatorSize(kNaN);
    EXPECT_EQ(stored.at(keys::kIndicatorSize), Value(14.0));
    EXPECT_EQ(signalled, 0);
}

// The colour text as stored is what tells one stored colour from another, valid or not; only a
// value that is not text reads as the default's text.
TEST_F(SettingsFixture, ColourTextIsReadAsStored) {
    auto& s = makeStore();
    EXPECT_EQ(s.indicatorColorText(), "#FFFFFF");
    for (auto [stored, expected] :
         {std::pair{Value("#ff8a00"), "#ff8a00"}, std::pair{Value("#GG0000"), "#GG0000"},
          std::pair{Value(0xFF0000), "#FFFFFF"}}) {
        // The store stays the same through the loop, so each pass also shows that a value set
        // after its creation is the one read.
        mac.defaults().set(keys::kIndicatorColorHex, stored);
        EXPECT_EQ(s.indicatorColorText(), expected) << stored.typeName();
    }
}

// One setter with a reader that turns its value into text, so that settings of different types
// share one loop. The before text is the default of a fresh store, and the after text is what the
// write should leave.
struct WriteCase {
    const char* name;
    std::function<void(AppSettings&)> write;
    std::function<std::string(const AppSettings&)> read;
    std::string before;
    std::string after;
};

std::vector<WriteCase> writeCases() {
    return {
        {"enabled", [](AppSettings& s) { s.setEnabled(false); },
         [](const AppSettings& s) { return std::to_string(s.enabled()); }, "1", "0"},
        {"size", [](AppSettings& s) { s.setIndicatorSize(9); },
         [](const AppSettings& s) { return std::to_string(s.indicatorSize()); }, std::to_string(4.0),
         std::to_string(9.0)},
        {"shape", [](AppSettings& s) { s.setIndicatorShape(IndicatorShape::pill); },
         [](const AppSettings& s) { return std::string(caseName(s.indicatorShape())); }, "circle", "pill"},
        {"colour", [](AppSettings& s) { s.setIndicatorColor(Color::black()); },
         [](const AppSettings& s) { return color_text::format(s.indicatorColor()); }, "#FFFFFF", "#000000"},
        {"perApp",
         [](AppSettings& s) {
             // Only the number of entries is compared for this row, going from 0 to 1; the
             // contents of the map are checked by the per-app tests.
             s.setPerAppColors({{"a.b", "#123456"}});
         },
         [](const AppSettings& s) { return std::to_string(s.perAppColors().size()); }, "0", "1"},
        {"selectedStyle", [](AppSettings& s) { s.selectStyle(*Uuid::parse(styles::kDarkId)); },
         [](const AppSettings& s) { return s.selectedStyle().name; }, "Dot line", "Dark"},
        {"hideApple", [](AppSettings& s) { s.setHideAppleIndicators(true); },
         [](const AppSettings& s) { return std::to_string(s.hideAppleIndicators()); }, "0", "1"},
    };
}

// The signal comes before the value: a synchronous reader sees the old value, one that reads on
// the next main-loop turn sees the new one.
TEST(AppSettingsWrites, SignalPrecedesTheStoredValue) {
    for (auto& c : writeCases()) {
        SCOPED_TRACE(c.name);
        // Each row starts from a new Mac, since its before text holds only while no earlier row
        // has written anything.
        sim::SimulatedMac fresh;
        auto s = AppSettings::make(fresh);
        std::vector<std::string> inside, later;
        auto sub = s->changeSignal().connect([&] {
            inside.push_back(c.read(*s));
            // The posted read runs when the loop next turns, after the setter has returned. It
            // captures locals by reference, so the loop must be run before this pass of the for
            // loop ends.
            fresh.mainLoop().post([&] { later.push_back(c.read(*s)); });
        });
        c.write(*s);
        ASSERT_FALSE(inside.empty());
        // Only the first signal is compared, so the test does not fix how many signals one write
        // may send.
        EXPECT_EQ(inside.front(), c.before);
        EXPECT_TRUE(later.empty());
        fresh.runUntilIdle();
        ASSERT_FALSE(later.empty());
        EXPECT_EQ(later.front(), c.after);
    }
}

// The draft reverses the order used for stored settings: it is assigned first, so a slot that
// reads it during the signal already gets the new one.
TEST_F(SettingsFixture, EditingDraftSignalsAfterAssigning) {
    auto& s = makeStore();
    std::optional<std::string> seen;
    // An empty text means the signal came with no draft set, while an unset optional would mean
    // that no signal came at all.
    auto sub = s.changeSignal().connect([&] { seen = s.editingDraft() ? s.editingDraft()->name : ""; });
    auto draft = styles::builtIn()[0];
    s.setEditingDraft(draft);
    EXPECT_EQ(seen, "Dark");
    EXPECT_EQ(s.editingDraft(), draft);
    // The draft lives in memory only and leaves no entry in the defaults under this name.
    EXPECT_FALSE(mac.defaults().stored().count("editingDraft"));
    s.setEditingDraft(std::nullopt);
    EXPECT_EQ(seen, "");
}

TEST_F(SettingsFixture, HideAppleIndicatorsCallsItsHookAfterStoring) {
    std::vector<bool> seen;
    AppSettings::Hooks hooks;
    // The hook reads through the fixture's store member, which is assigned on the next line. This
    // works because the hook is called by the write further down, when store points to the new
    // object.
    hooks.storedHideAppleIndicators = [&] { seen.push_back(store->hideAppleIndicators()); };
    store = AppSettings::make(mac, hooks);
    store->setHideAppleIndicators(true);
    // One element shows that the hook ran once, and its being true shows that the new value could
    // already be read at that moment.
    EXPECT_EQ(seen, std::vector{true});
}

// MARK: - Observers of outside changes

struct SenderCase {
    const char* name;
    // The sender is built by a callable because the defaults objects exist only inside the running
    // test. std::any matches on the exact type it holds, so the row for the own defaults casts to
    // UserDefaults* instead of storing a pointer to the derived class.
    std::function<std::any(sim::SimulatedMac&, UserDefaults& other)> sender;
    bool reacts;
};

// The reaction is synchronise, signal, refresh request; only another defaults object is ignored.
TEST_F(SettingsFixture, DefaultsChangedReactsUnlessSentByAnotherDefaults) {
    // This object posts to the same centre as the Mac's defaults, so its notifications do reach
    // the store and have to be told apart by their sender.
    sim::SimulatedUserDefaults other(mac.center(), nullptr, "other.domain");
    const SenderCase cases[] = {
        {"other defaults", [](auto&, UserDefaults& o) { return std::any(&o); }, false},
        {"no sender", [](auto&, UserDefaults&) { return std::any(); }, true},
        {"own defaults",
         [](sim::SimulatedMac& m, auto&) { return std::any(static_cast<UserDefaults*>(&m.defaults())); },
         true},
        {"another kind", [](auto&, UserDefaults&) { return std::any(std::string("x")); }, true},
    };
    makeStore();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearCounts();
        // The count is taken before each post and compared as a difference, because it keeps
        // growing from row to row.
        int syncs = mac.defaults().synchronizeCount();
        mac.center().post(Notification{kUserDefaultsDidChangeNotification, c.sender(mac, other), {}});
        EXPECT_EQ(mac.defaults().synchronizeCount() - syncs, c.reacts ? 1 : 0);
        EXPECT_EQ(signalled, c.reacts ? 1 : 0);
        EXPECT_EQ(hooksCalled, c.reacts ? std::vector{Hook::heardOutsideChange} : std::vector<Hook>{});
    }
    // A write made on the other defaults object goes the same way as its notification.
    clearCounts();
    other.set(keys::kEnabled, false);
    EXPECT_EQ(signalled, 0);
}

// The store's own write is announced once, by its change signal; the defaults' notification of
// that write is not heard again as an outside change. A write to the same defaults by someone
// else in the process still is.
TEST_F(SettingsFixture, OwnWritesAreAnnouncedOnce) {
    // Two writes give two signals and no hook call. If the store also heard the defaults'
    // notification of its own write, each setter would signal twice and ask for a refresh.
    auto& s = makeStore();
    s.setEnabled(false);
    s.setIndicatorSize(7);
    EXPECT_EQ(signalled, 2);
    EXPECT_TRUE(hooksCalled.empty());
    EXPECT_FALSE(s.enabled());
    EXPECT_EQ(s.indicatorSize(), 7);

    clearCounts();
    // This write goes to the same defaults object that the setters use, so the sender alone cannot
    // separate it from the store's own writes. It must count as an outside change.
    mac.defaults().set(keys::kIndicatorSize, 6.0);
    EXPECT_EQ(signalled, 1);
    EXPECT_EQ(hooksCalled, std::vector{Hook::heardOutsideChange});
}

TEST_F(SettingsFixture, DistributedPrefsChangeReactsOnTheMainLoop) {
    makeStore();
    // The number of synchronisations so far is the baseline, so any made while the store was being
    // created do not count.
    int syncs = mac.defaults().synchronizeCount();
    mac.distributed().post(Notification{kApplePrefsChangedNotification, {}, {}});
    // Nothing has happened yet because the post only queues work for the main loop.
    EXPECT_EQ(signalled, 0);
    mac.runUntilIdle();
    EXPECT_EQ(mac.defaults().synchronizeCount() - syncs, 1);
    EXPECT_EQ(signalled, 1);
    EXPECT_EQ(hooksCalled, std::vector{Hook::heardOutsideChange});
}

// Another process writes the domain: the Darwin callback hops to the main loop, which
// synchronises (so the new value becomes visible), signals and asks for a refresh.
TEST_F(SettingsFixture, DarwinNotificationHopsToMainLoopAndSynchronises) {
    auto& s = makeStore();
    mac.defaults().writeFromOtherProcess(keys::kIndicatorSize, 9.0);
    // The hop is queued but has not run, so there is no signal yet and the reader still answers
    // the default size.
    EXPECT_EQ(signalled, 0);
    EXPECT_EQ(s.indicatorSize(), 4.0);  // memory is stale until synchronised
    mac.runUntilIdle();
    EXPECT_EQ(signalled, 1);
    EXPECT_EQ(hooksCalled, std::vector{Hook::heardOutsideChange});
    EXPECT_EQ(s.indicatorSize(), 9.0);
}

TEST(AppSettingsDarwin, NotObservedWithoutBundleIdentifier) {
    sim::SimulatedMac mac(sim::SimulatedMac::Options{BundleInfo{std::nullopt, "1", "1"}, {}});
    int heard = 0;
    AppSettings::Hooks hooks;
    hooks.heardOutsideChange = [&] { ++heard; };
    // The store is held in s for the whole test, so a count of zero means that it did not listen,
    // not that it was already gone.
    auto s = AppSettings::make(mac, hooks);
    // The built-in identifier is not used in place of the absent one, so a post under it goes
    // unheard.
    mac.darwin().post(build::kBundleIdentifier);
    mac.darwin().post("");
    mac.runUntilIdle();
    EXPECT_EQ(heard, 0);
}

TEST_F(SettingsFixture, CallbacksDoNothingOnceTheStoreIsGone) {
    makeStore();
    mac.defaults().writeFromOtherProcess(keys::kEnabled, false);  // hop queued
    counter.reset();
    // The hop queued above is still waiting when the store goes, so when it runs it has to find
    // out that there is nothing left to act on. The notification posted later checks the same for
    // the distributed observer.
    store.reset();
    mac.runUntilIdle();
    mac.distributed().post(Notification{kApplePrefsChangedNotification, {}, {}});
    mac.runUntilIdle();
    EXPECT_TRUE(hooksCalled.empty());
}

// MARK: - Per-app colours

struct PerAppCase {
    const char* name;
    // Empty means that the key is absent, which differs from the row that stores zero bytes; both
    // read as an empty map.
    std::optional<Value> stored;
    AppSettings::PerAppColors expected;
};

void PrintTo(const PerAppCase& c, std::ostream* os) {
    *os << c.name;
}

const PerAppCase kPerAppCases[] = {
    {"absent", {}, {}},
    {"object",
     bytesOf(R"({"com.a":"#FF0000","com.b":"00ff00"})"),
     {{"com.a", "#FF0000"}, {"com.b", "00ff00"}}},
    {"array", bytesOf(R"(["#FF0000"])"), {}},
    {"number_member", bytesOf(R"({"com.a":"#FF0000","com.b":1})"), {}},
    {"truncated", bytesOf(R"({"com.a":"#FF)"), {}},
    {"empty_bytes", Bytes{}, {}},
    {"text_not_bytes", R"({"com.a":"#FF0000"})", {}},
    {"nested_object", bytesOf(R"({"com.a":{"c":"#FF0000"}})"), {}},
};

class PerAppColorsRead : public SettingsFixture, public ::testing::WithParamInterface<PerAppCase> {};

TEST_P(PerAppColorsRead, DecodesOnlyAnObjectOfTexts) {
    if (GetParam().stored) mac.defaults().set(keys::kIndicatorPerAppColors, *GetParam().stored);
    EXPECT_EQ(makeStore().perAppColors(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PerAppColorsRead, ::testing::ValuesIn(kPerAppCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFixture, IndicatorColorForApplication) {
    auto& s = makeStore();
    // Blue differs from the default white, so a fallback to the general colour cannot be mistaken
    // for one to the registered default.
    s.setIndicatorColor(Color::srgb(0, 0, 1));
    // The map keeps the malformed "#FF00GG", and the colour lookup falls back to the general blue
    // when it cannot parse it. The bare "00ff00" does parse and comes out as "#00FF00".
    s.setPerAppColors({{"com.good", "#FF0000"}, {"com.bare", "00ff00"}, {"com.bad", "#FF00GG"}});
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {"com.good", "#FF0000"},  {"com.bare", "#00FF00"},   {"com.bad", "#0000FF"},
        {"com.other", "#0000FF"}, {std::nullopt, "#0000FF"},
    };
    for (auto& [bundleId, expected] : cases) {
        SCOPED_TRACE(bundleId.value_or("<none>"));
        EXPECT_EQ(color_text::format(s.indicatorColorFor(bundleId)), expected);
    }
    // The stored bytes decode to the same map that the store answers, the malformed entry
    // included, so the setter filters nothing.
    EXPECT_EQ(per_app_colors::decode(*storedBytes(keys::kIndicatorPerAppColors)), s.perAppColors());
}

// The map is decoded once per stored value: a write from outside, even of the same length, or an
// unreadable value is never answered from the last decode; and the plain form is written as the
// general encoder writes it.
TEST_F(SettingsFixture, PerAppColorsAreReadAfreshWheneverTheStoredBytesChange) {
    auto& s = makeStore();
    s.setPerAppColors({{"com.a", "#111111"}, {"com.b", "#222222"}});
    // The written form is compact: keys in order and no spaces.
    EXPECT_EQ(textOf(*storedBytes(keys::kIndicatorPerAppColors)), R"({"com.a":"#111111","com.b":"#222222"})");
    const auto first = s.sharedPerAppColors();
    EXPECT_EQ(s.sharedPerAppColors(), first);  // the same decode, not a copy
    // The rows run in order on one store, each replacing the value of the row before. The first
    // changes only digits, so the length cannot reveal the change; the second follows a readable
    // map, so a stale answer would still hold com.a.
    const struct {
        const char* name;
        std::string stored;
        PerAppColors expected;
    } rows[] = {
        {"same length",
         R"({"com.a":"#333333","com.b":"#222222"})",
         {{"com.a", "#333333"}, {"com.b", "#222222"}}},
        {"unreadable", R"({"com.a":1})", {}},
        {"escaped", R"({"com.\"q\"":"#444444"})", {{"com.\"q\"", "#444444"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mac.defaults().set(keys::kIndicatorPerAppColors, Value(bytesOf(row.stored)));
        EXPECT_EQ(s.perAppColors(), row.expected);
        // An unreadable value has no key of its own, so com.a is asked for. The row before gave it
        // #333333, and the general colour must come back instead.
        EXPECT_EQ(
            s.indicatorColorFor(row.expected.empty() ? "com.a" : row.expected.begin()->first),
            row.expected.empty() ? s.indicatorColor() : *color_text::parse(row.expected.begin()->second));
    }
    // Text that needs escapes goes through the general encoder and reads back as it was.
    const PerAppColors odd{{"com.\"q\"", "#444444"}, {"tab\there", "#555555"}, {"ünï", "#666666"}};
    // The quote and the tab must be escaped in JSON, while the third key has letters outside
    // ASCII. The test compares the decoded map, not the bytes, so either way of writing those
    // letters would pass.
    s.setPerAppColors(odd);
    EXPECT_EQ(per_app_colors::decode(*storedBytes(keys::kIndicatorPerAppColors)), odd);
    // An unreadable value is still kept aside before it is replaced.
    mac.defaults().set(keys::kIndicatorPerAppColors, Value(bytesOf("not json")));
    EXPECT_TRUE(s.perAppColors().empty());
    s.setPerAppColors({{"com.a", "#111111"}});
    // ASSERT stops the test here when nothing was kept, since the next line dereferences the
    // result.
    ASSERT_TRUE(storedBytes(keys::kIndicatorPerAppColorsUnreadable));
    // The old bytes are kept exactly as they were, under a key of their own, although the reader
    // had answered an empty map for them.
    EXPECT_EQ(textOf(*storedBytes(keys::kIndicatorPerAppColorsUnreadable)), "not json");
}

}  // namespace
}  // namespace rivurazi::testing
