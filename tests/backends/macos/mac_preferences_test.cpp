/*
 * Exercises the preference and notification adapters from both ends: what an adapter writes is
 * looked up in the session's persisted store or the simulated Dock domain, and what the simulation
 * writes or posts is looked for through the adapter or in the coordinator's log. The settings
 * store and the indicator controller then run on top of the same adapters. Delivery to the main
 * loop shows once the simulated clock moves, so tests act, advance and then compare. Log checks
 * compare with a count taken beforehand, because starting the program can log requests too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apple_indicators/dock_apple_indicator_controller.h"
#include "apple_indicators/real_dock_apple_process_indicator_driver.h"
#include "mac_adapters_fixture.h"
#include "settings/app_settings.h"

namespace rivurazi::macos::test {
namespace {

const std::string kOtherDomain = "com.example.Preferences";

// Booleans, integers, floats, text and data keep their type through the CF property-list types.
TEST_F(MacAdaptersTest, PreferenceValuesKeepTheirType) {
    // False, 0.0, the empty text and the empty bytes are the values a careless conversion would
    // take for "no value" or for one another. The last character of the Unicode text lies outside
    // the basic plane and takes two UTF-16 units in a CFString, so counting characters as units
    // would cut it short.
    const Value values[] = {Value(true),   Value(false),         Value(std::int64_t{-7}),
                            Value(3.25),   Value(0.0),           Value("circle"),
                            Value(""),     Value("Ünïcode ✓ 𝄞"), Value(bytesOf("{\"a\":\"#FF0000\"}")),
                            Value(Bytes{})};
    MacPreferencesDomain domain(kOtherDomain);
    for (auto& value : values) {
        SCOPED_TRACE(value.typeName());
        // One key serves all rounds, so each write after the first also replaces a value already
        // there. The copy must show the write before any synchronisation, whereas the persisted
        // store is consulted after one.
        domain.setValue("key", value);
        EXPECT_EQ(domain.copyValue("key"), value);
        ASSERT_TRUE(domain.synchronize());
        EXPECT_EQ(session.persisted(kOtherDomain).at("key"), value);
    }
    // Setting no value removes the key: after synchronising, the persisted domain has no entry at
    // all, which differs from holding an empty text or empty bytes.
    domain.setValue("key", std::nullopt);
    EXPECT_EQ(domain.copyValue("key"), std::nullopt);
    ASSERT_TRUE(domain.synchronize());
    EXPECT_EQ(session.persisted(kOtherDomain).count("key"), 0u);
}

TEST_F(MacAdaptersTest, TheDockDomainIsTheDocksPreferences) {
    // Neither direction synchronises first: a write on one side must be readable on the other at
    // once, so both must work on the same values.
    mac.dockPreferences().setValue("tilesize", Value(std::int64_t{64}));
    MacPreferencesDomain dock(kDockBundleIdentifier);
    EXPECT_EQ(dock.copyValue("tilesize"), Value(std::int64_t{64}));
    EXPECT_EQ(dock.copyValue("orientation-missing"), std::nullopt);
    dock.setValue(kShowProcessIndicatorsKey, Value(false));
    EXPECT_EQ(mac.dockPreferences().copyValue(kShowProcessIndicatorsKey), Value(false));
    mac.dockPreferences().setSynchronizeFails(true);
    EXPECT_FALSE(dock.synchronize());
}

// A text that CFString cannot hold is not written, and the old value stays.
TEST_F(MacAdaptersTest, TextThatIsNotUtf8IsNotWritten) {
    MacPreferencesDomain domain(kOtherDomain);
    domain.setValue("key", Value("kept"));
    // The length is passed explicitly, and neither 0xFF nor 0xFE occurs in valid UTF-8, so no part
    // of this text can be converted.
    domain.setValue("key", Value(std::string("\xff\xfe", 2)));
    EXPECT_EQ(domain.copyValue("key"), Value("kept"));
}

// The settings store over the CFPreferences defaults reads and writes what it does over the
// simulated defaults, and what it wrote reaches the domain's store.
TEST_F(MacAdaptersTest, SettingsStoreReadsAndWritesAsOverTheSimulatedDefaults) {
    sim::SimulatedMac twin;
    // The platform and the Mac are separate parameters because the adapter run reads through one
    // object and moves the clock of another. The twin plays both parts.
    auto exercise = [](Platform& p, sim::SimulatedMac& m) {
        auto store = AppSettings::make(p);
        std::vector<std::string> reads;
        // Flattens the settings into one text, so a single vector comparison covers both moments:
        // the first entry holds the values before any write, the second those after all the
        // setters.
        auto snapshot = [&] {
            reads.push_back(
                std::to_string(store->enabled()) + std::to_string(store->showMenuBarIcon()) +
                std::to_string(store->indicatorsEnabled()) + std::to_string(store->indicatorGlow()) +
                std::to_string(store->hideAppleIndicators()) + " " + std::to_string(store->indicatorSize()) +
                " " + std::to_string(store->indicatorDistanceToIcon()) + " " + store->indicatorColorText() +
                " " + std::to_string(static_cast<int>(store->indicatorShape())) + " " +
                store->selectedStyle().name + " " + std::to_string(store->perAppColors().size()));
        };
        snapshot();
        store->setIndicatorSize(30);
        store->setIndicatorDistanceToIcon(-5);
        store->setIndicatorShape(IndicatorShape::pill);
        store->setIndicatorColor(Color::srgb(1, 0, 0));
        store->setPerAppColors({{"com.example.Mail", "#00FF00"}});
        store->setEnabled(false);
        // Time passes before the second snapshot, so work the setters put off by up to a tenth of
        // a second is included there and in the stored domains compared below.
        m.advance(seconds(0.1));
        snapshot();
        return reads;
    };
    const auto expected = exercise(twin, twin);
    EXPECT_EQ(exercise(*platform, mac), expected);

    // The settings live in the domain named by the main bundle's identifier. Comparing the whole
    // map also catches a key that just one of the two runs wrote.
    auto persisted = session.persisted(*mac.mainBundle().identifier);
    EXPECT_EQ(persisted, twin.defaults().stored());
}

// Another process writes the domain and cfprefsd announces it on the Darwin centre under the
// bundle identifier: the store synchronises, signals and asks for a defaultsNotification refresh.
TEST_F(MacAdaptersTest, AnOutsideWriteArrivesThroughTheDarwinCentre) {
    auto store = program().settings();
    // Drains the work left from starting up, so that the differences counted below come from the
    // outside write.
    mac.runUntilIdle();
    int signalled = 0;
    auto counting = store->changeSignal().connect([&] { ++signalled; });
    const auto before = mac.log().count("coordinator", "refresh requested trigger=defaultsNotification");
    session.writeFromOtherProcess(*mac.mainBundle().identifier, keys::kIndicatorSize, Value(9.0));
    mac.advance(seconds(0.1));
    EXPECT_EQ(store->indicatorSize(), 9.0);
    // One write may signal more than once, but it must lead to exactly one refresh request.
    EXPECT_GE(signalled, 1);
    EXPECT_EQ(mac.log().count("coordinator", "refresh requested trigger=defaultsNotification"), before + 1);
}

TEST_F(MacAdaptersTest, ApplePrefsChangedArrivesThroughTheDistributedCentreOnTheMainLoop) {
    auto store = program().settings();
    mac.runUntilIdle();
    const auto before = mac.log().count("coordinator", "refresh requested trigger=defaultsNotification");
    mac.distributed().post(Notification{kApplePrefsChangedNotification, {}, {}});
    // The count must not have moved yet: posting by itself does not run the handler, and the
    // request appears when the main loop gets its turn.
    EXPECT_EQ(mac.log().count("coordinator", "refresh requested trigger=defaultsNotification"), before);
    mac.advance(seconds(0.1));
    EXPECT_EQ(mac.log().count("coordinator", "refresh requested trigger=defaultsNotification"), before + 1);
}

TEST_F(MacAdaptersTest, DarwinPostsReachOtherProcesses) {
    std::vector<std::string> heard;
    auto observing =
        mac.darwin().addObserver("com.example.ping", [&](const std::string& n) { heard.push_back(n); });
    platform->darwinNotificationCenter().post("com.example.ping");
    EXPECT_EQ(heard, std::vector<std::string>{"com.example.ping"});
}

// The Apple-indicator controller with its real driver, over the Dock's CFPreferences domain:
// hiding writes false and restarts the Dock, quitting restores true.
class MacAppleIndicatorTest : public MacAdaptersTest {
  protected:
    void SetUp() override {
        // The Dock is back one second after its restart. The hiding test relies on this: a restart
        // by 0.31 s is over by 1.31 s, before its clock reaches 1.81 s.
        mac.dock().setRelaunchDelay(seconds(1.0));
        controller = program().appleIndicatorController();
        controller->start(dockLaunchObserver(mac.workspace()));
    }
    void TearDown() override {
        // This reference would otherwise keep the controller alive through the base class's
        // teardown.
        controller.reset();
        MacAdaptersTest::TearDown();
    }
    std::optional<Value> stored() { return mac.dockPreferences().copyValue(kShowProcessIndicatorsKey); }
    std::shared_ptr<DockAppleIndicatorController> controller;
};

TEST_F(MacAppleIndicatorTest, HidingWritesFalseRestartsTheDockAndQuitRestores) {
    const auto before = mac.dock().pid();
    controller->update(true, true);
    // Both the write and the single restart command must have happened within these 0.31 s.
    mac.advance(seconds(0.31));
    EXPECT_EQ(stored(), Value(false));
    ASSERT_EQ(mac.processRunner().runs().size(), 1u);
    mac.advance(seconds(1.5));
    EXPECT_NE(mac.dock().pid(), before);
    EXPECT_FALSE(mac.dock().showsProcessIndicators());
    // The clock does not move between this call and the checks, so the restored value must be
    // written before the call returns; a quitting program may get no further turn of the loop.
    controller->prepareForQuit();
    EXPECT_EQ(stored(), Value(true));
    EXPECT_TRUE(mac.dock().showsProcessIndicators());
}

// The value read back is parsed as the driver says, whatever type the Dock's domain holds.
TEST_F(MacAppleIndicatorTest, ReadsTheStoredValueOfAnyType) {
    // No value means "cannot be read as a yes or no", which is kept apart from false. The text
    // "off" is not a recognised word and the data holding "1" is not parsed as text, so both give
    // no value, while the integer 0 gives false and 1.0 gives true.
    const struct {
        Value stored;
        std::optional<bool> read;
    } cases[] = {{Value("YES"), true}, {Value("off"), std::nullopt}, {Value(std::int64_t{0}), false},
                 {Value(1.0), true},   {Value(false), false},        {Value(bytesOf("1")), std::nullopt}};
    RealDockAppleProcessIndicatorDriver driver(platform->dockPreferences(), mac.workspace(),
                                               mac.processRunner(), mac.clock());
    for (auto& c : cases) {
        mac.dockPreferences().setValue(kShowProcessIndicatorsKey, c.stored);
        EXPECT_EQ(driver.currentShowProcessIndicators(), c.read) << c.stored.typeName();
    }
}

TEST_F(MacAppleIndicatorTest, FailingSynchronisationMeansNoRestart) {
    mac.dockPreferences().setSynchronizeFails(true);
    controller->update(true, true);
    mac.advance(seconds(5));
    // Three synchronisations are attempted within the five seconds and each fails. The restart
    // depends on one succeeding, so no process is run.
    EXPECT_EQ(mac.dockPreferences().synchronizations(), 3);
    EXPECT_TRUE(mac.processRunner().runs().empty());
}

}  // namespace
}  // namespace rivurazi::macos::test
