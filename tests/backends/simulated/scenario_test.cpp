/*
 * Turns JSON text into a scenario and loads accepted ones into a simulated Mac. Parsing and
 * loading are separate steps: parsing gives either a scenario or an error text, and the Mac
 * changes when a scenario is loaded. A frame for the Dock's list decides how the Dock behaves
 * afterwards, either keeping the recorded geometry or laying itself out. The remaining checks
 * cover the accepted ranges and how loading time grows with the number of tiles.
 */
#include "backends/simulated/scenario.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "backends/simulated/simulated_mac.h"
#include "platform/accessibility_names.h"

namespace rivurazi::sim {
namespace {

// The first tile has a frame and an image and the separator has neither, so one document covers
// both recorded and absent geometry. The tile size is written as text, which shows whether the
// parser turns numeric text into a number.
constexpr const char* kExample = R"({
  "screens": [{"frame": [0, 0, 1440, 900], "visibleFrame": [0, 80, 1440, 795]}],
  "trusted": true,
  "dockPreferences": {"orientation": "bottom", "tilesize": "64", "show-process-indicators": true},
  "dock": {
    "running": true,
    "list": {"frame": [300, 826, 840, 70]},
    "tiles": [
      {"subrole": "AXApplicationDockItem", "bundleIdentifier": "com.apple.Safari", "name": "Safari",
       "url": "file:///Applications/Safari.app/", "running": true,
       "frame": [310, 828, 60, 66], "image": [315, 836, 50, 50]},
      {"subrole": "AXSeparatorDockItem"}
    ]
  },
  "apps": [{"bundleIdentifier": "com.apple.Safari", "name": "Safari", "path": "/Applications/Safari.app",
            "activationPolicy": "regular"}]
})";

TEST(ScenarioTest, RecordedTreeIsUsedExactlyAsGiven) {
    auto parsed = Scenario::parse(kExample);
    ASSERT_TRUE(parsed.scenario) << parsed.error;
    SimulatedMac mac;
    mac.load(*parsed.scenario);
    EXPECT_EQ(mac.dockPreferences().copyValue("tilesize"), Value("64")) << "preferences keep their JSON type";
    auto& dock = mac.dock();
    // Asserted before the geometry is read, since a Dock that laid itself out would also answer
    // these reads, with frames of its own.
    ASSERT_TRUE(dock.isRecorded());
    EXPECT_EQ(dock.listFrame(), Rect(300, 826, 840, 70));
    // Element indexes follow the order of the tiles in the document. Position and size are
    // separate attributes of one frame: the tile's [310, 828, 60, 66] gives the point (310, 828),
    // and the image's [315, 836, 50, 50] gives the size 50 by 50.
    auto read = mac.accessibility().copyAttributeValue(dock.tileElement(0), ax::kPosition);
    ASSERT_TRUE(read.succeeded());
    EXPECT_EQ(read.value->packed()->point(), (Point{310, 828}));
    EXPECT_EQ(mac.accessibility().copyAttributeValue(dock.imageElement(0), ax::kSize).value->packed()->size(),
              (Size{50, 50}));
    EXPECT_FALSE(mac.accessibility().copyAttributeValue(dock.tileElement(1), ax::kPosition).succeeded())
        << "the separator was recorded without a frame";
    EXPECT_TRUE(mac.workspace().isRunning("com.apple.Safari"));
    // The URL ends in a slash and the application's path does not, yet both must lead to the same
    // bundle.
    EXPECT_EQ(mac.workspace().bundleAt(*Url::fromText("file:///Applications/Safari.app/"))->identifier,
              "com.apple.Safari");
}

TEST(ScenarioTest, MalformedDocumentsAreRejectedWithTheMemberAndProblem) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Errors are compared in full, so their wording is part of the contract. The path joins
    // members with dots and counts array entries from 0, so the second of two equal applications
    // is reported as apps[1]. A misspelt member such as "runing" is an error, not something to
    // ignore. A width of -1 lies within the coordinate range and therefore has its own message,
    // whereas a height of 1e300 falls under the range message.
    const std::vector<Case> cases = {
        {"{", "scenario: document: not valid JSON"},
        {"[]", "scenario: document: expected an object"},
        {R"({"screen": []})", "scenario: screen: unknown member"},
        {R"({"screens": [{"frame": [0, 0, 1440]}]})",
         "scenario: screens[0].frame: expected [x, y, width, height]"},
        {R"({"screens": [{"frame": [0, 0, -1, 900]}]})",
         "scenario: screens[0].frame: width and height must not be negative"},
        {R"({"screens": [{"visibleFrame": [0, 0, 1, 1]}]})", "scenario: screens[0].frame: missing"},
        {R"({"trusted": "yes"})", "scenario: trusted: expected true or false"},
        {R"({"dockPreferences": {"tilesize": [64]}})",
         "scenario: dockPreferences.tilesize: expected a text, a number or true/false"},
        {R"({"dock": {"tiles": [{"frame": [1, 2, 3, 4]}]}})",
         "scenario: dock.tiles[0].frame: a recorded tile needs dock.list.frame"},
        {R"({"dock": {"tiles": [{"runing": true}]}})", "scenario: dock.tiles[0].runing: unknown member"},
        {R"({"dock": {"tiles": [{"url": "not a url"}]}})", "scenario: dock.tiles[0].url: not a URL"},
        {R"({"dock": {"pid": 0}})", "scenario: dock.pid: expected a whole number from 1 to 2147483647"},
        {R"({"dock": {"relaunchDelay": -1}})",
         "scenario: dock.relaunchDelay: expected a number from 0 to 3600"},
        // Bounded so that no clock conversion or drawn pixel overflows.
        {R"({"dock": {"relaunchDelay": 1e300}})",
         "scenario: dock.relaunchDelay: expected a number from 0 to 3600"},
        {R"({"dock": {"listFillDelay": 3600.5}})",
         "scenario: dock.listFillDelay: expected a number from 0 to 3600"},
        {R"({"dock": {"list": {"frame": [0, 0, 10, 10]}, "tiles": [{"frame": [0, 0, 60, 1e300]}]}})",
         "scenario: dock.tiles[0].frame: coordinates must be numbers from -1000000 to 1000000"},
        {R"({"screens": [{"frame": [-1000001, 0, 10, 10]}]})",
         "scenario: screens[0].frame: coordinates must be numbers from -1000000 to 1000000"},
        {R"({"mouse": [0, 1e7]})", "scenario: mouse: coordinates must be numbers from -1000000 to 1000000"},
        {R"({"mouse": [0]})", "scenario: mouse: expected [x, y]"},
        {R"({"dock": {"list": {"frame": [0, 0, "a", 4]}}})",
         "scenario: dock.list.frame: expected [x, y, width, height] of numbers"},
        {R"({"apps": [{"name": "Safari"}]})", "scenario: apps[0].bundleIdentifier: missing"},
        {R"({"apps": [{"bundleIdentifier": "a"}, {"bundleIdentifier": "a"}]})",
         "scenario: apps[1].bundleIdentifier: listed twice"},
        {R"({"apps": [{"bundleIdentifier": "a", "path": "Applications/A.app"}]})",
         "scenario: apps[0].path: must be an absolute path"},
        {R"({"apps": [{"bundleIdentifier": "a", "activationPolicy": "agent"}]})",
         "scenario: apps[0].activationPolicy: expected \"regular\", \"accessory\" or \"prohibited\""},
        {R"({"apps": [{"bundleIdentifier": "a", "icon": {"color": "red"}}]})",
         "scenario: apps[0].icon.color: expected \"#RRGGBB\""},
    };
    for (auto& c : cases) {
        auto parsed = Scenario::parse(c.json);
        // A rejected document must give no scenario at all, even where the members before the
        // faulty one were valid.
        EXPECT_FALSE(parsed.scenario) << c.json;
        EXPECT_EQ(parsed.error, c.error) << c.json;
    }
}

TEST(ScenarioTest, RejectedDocumentLeavesTheMacAsItWas) {
    SimulatedMac mac;
    auto before = mac.dock().listFrame();
    // The first two settings are valid and differ from the Mac's present state; the negative pid
    // after them is what rejects the document. Applying members while reading them would leave the
    // Mac untrusted with its Dock stopped.
    auto parsed = Scenario::parse(R"({"trusted": false, "dock": {"running": false, "pid": -4}})");
    ASSERT_FALSE(parsed.scenario);
    EXPECT_TRUE(mac.accessibility().trusted());
    EXPECT_TRUE(mac.dock().isRunning());
    EXPECT_EQ(mac.dock().listFrame(), before);
}

TEST(ScenarioTest, EmptyDocumentIsTheStandardMacAndTheDockLaysItselfOut) {
    auto parsed = Scenario::parse("{}");
    ASSERT_TRUE(parsed.scenario) << parsed.error;
    SimulatedMac mac;
    mac.load(*parsed.scenario);
    EXPECT_FALSE(mac.dock().isRecorded());
    // Asserted first because the list's length, and with it the centring checked below, depends on
    // the number of tiles.
    ASSERT_EQ(mac.dock().tileCount(), 7u);
    auto list = *mac.dock().listFrame();
    // 720 is the middle of a screen 1440 wide, and 896 leaves a gap of 4 above a bottom edge at
    // 900.
    EXPECT_DOUBLE_EQ(list.midX(), 720);
    EXPECT_DOUBLE_EQ(list.maxY(), 896);
}

TEST(ScenarioTest, LargestBoundsAreAccepted) {
    // Both ends of each range are included: 3600 passes here while 3600.5 is rejected above, and
    // -1000000 passes while -1000001 does not. A delay of 0 is valid too. The ranges apply to each
    // number separately.
    auto parsed = Scenario::parse(R"({"screens": [{"frame": [-1000000, -1000000, 1000000, 1000000]}],
        "mouse": [1000000, -1000000], "dock": {"relaunchDelay": 3600, "listFillDelay": 0}})");
    ASSERT_TRUE(parsed.scenario) << parsed.error;
    EXPECT_EQ(parsed.scenario->dock.relaunchDelay, 3600);
}

TEST(ScenarioTest, LoadingTakesTimeInProportionToTheTiles) {
    // 50,000 running applications, each with a tile: a scan per tile would take minutes here.
    constexpr int kApps = 50000;
    std::string json = R"({"dock": {"tiles": [)";
    // The comma goes before each entry except the first, because JSON allows none after the last.
    for (int i = 0; i < kApps; ++i)
        json += (i ? "," : "") + std::string(R"({"bundleIdentifier": "app.)") + std::to_string(i) +
                R"(", "running": true})";
    json += "]}}";
    auto parsed = Scenario::parse(json);
    ASSERT_TRUE(parsed.scenario) << parsed.error;
    // Timing starts after parsing, so the limit covers building the Mac and loading the scenario.
    // Comparing each tile with all the others would take 50,000 * 50,000 = 2.5 billion steps.
    auto start = std::chrono::steady_clock::now();
    SimulatedMac mac;
    mac.load(*parsed.scenario);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(mac.dock().tileCount(), std::size_t(kApps));
    // The document has no "apps" member, so a tile marked as running must be enough to make its
    // application known and running. The last index shows that loading got to the end.
    EXPECT_TRUE(mac.workspace().isRunning("app.49999"));
    EXPECT_LT(took, std::chrono::seconds(20)) << "measured on the real clock: the work, not a timer";
}

}  // namespace
}  // namespace rivurazi::sim
