// Cost of reading the Dock: accessibility calls per readLayout() and per keepAliveCheck(), and
// the time our own code spends on them.
//
// Method for "own time": the calls into the simulated Dock are first recorded once (a tape per
// platform interface), then answered from the tape in the same order — an index step and a copy
// of the recorded answer, which is what any backend must hand back. The `Replay…` benchmarks run
// the reader against the tapes; `TapeOnly` plays the same tape without the reader, and the
// difference of the two is the reader's own time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/app_services.h"
#include "backends/simulated/simulated_mac.h"
#include "dock/dock_geometry.h"
#include "dock/dock_layout_service.h"
#include "dock/dock_loggers.h"
#include "platform/accessibility_names.h"
#include "settings/app_settings.h"

namespace rivurazi {
namespace {

// Besides filling the Dock, this is the divisor of the per-tile counter in reportCalls() and the
// number of items ReadLayoutSimulated expects back, so all three follow when it changes.
constexpr int kAppTiles = 20;

// Starts from the standard scenario for everything but apps and tiles, which are rebuilt so that
// the counts depend on this function alone. The result has 23 tiles: 20 applications at indexes 0
// to 19, then a separator, a folder and the trash. The application tiles must stay first, because
// reportCalls() picks one by its index.
sim::Scenario benchScenario() {
    auto s = sim::Scenario::standard();
    s.apps.clear();
    s.dock.tiles.clear();
    for (int i = 0; i < kAppTiles; ++i) {
        auto id = "com.example.App" + std::to_string(i);
        // The flag is true for apps 0, 2, … 18 and false for the others, ten of each, so one read
        // meets both values.
        s.apps.push_back({id, "App " + std::to_string(i), "/Applications/App" + std::to_string(i) + ".app",
                          ActivationPolicy::regular, i % 2 == 0, std::nullopt});
        sim::Scenario::Tile t;
        t.subrole = ax::kApplicationDockItem;
        t.bundleIdentifier = id;
        s.dock.tiles.push_back(t);
    }
    // These three tiles are part of what is walked, but they yield no layout item: a good read of
    // the 23 tiles has 20 items.
    s.dock.tiles.push_back({ax::kSeparatorDockItem, {}, "", {}, {}, {}, {}});
    s.dock.tiles.push_back(
        {ax::kFolderDockItem, {}, "Downloads", "file:///Users/user/Downloads/", {}, {}, {}});
    s.dock.tiles.push_back({ax::kTrashDockItem, {}, "Trash", {}, {}, {}, {}});
    return s;
}

// Records the answers of one pass, then gives them back in the same order, round and round.
template <typename Answer>
class Tape {
  public:
    // Answers go by order alone: the arguments of the call are not compared with those recorded,
    // so a replay is right only if the caller repeats the recorded sequence. The answer is
    // returned by value, which is the copy that the own-time method counts on.
    template <typename Call>
    Answer next(bool recording, Call&& call) {
        // An empty tape asks the real interface even during replay and keeps that answer, so the
        // indexing below never meets an empty vector.
        if (recording || answers_.empty()) {
            answers_.push_back(call());
            return answers_.back();
        }
        const Answer& a = answers_[position_];
        // Wrapping here lets one recorded pass serve any number of iterations. With answers A, B,
        // C the position goes 0, 1, 2 and back to 0, so the fourth call gets A again.
        if (++position_ == answers_.size()) position_ = 0;
        return a;
    }
    // True after a whole number of rounds, and also for a tape that was never used. With 40
    // answers, 120 replayed calls end at 0, while 121 end at 1.
    bool atStart() const { return position_ == 0; }
    // The position goes back with the answers; left behind, it could point past the end of a
    // shorter new recording.
    void clear() {
        answers_.clear();
        position_ = 0;
    }
    std::size_t size() const { return answers_.size(); }
    const Answer& at(std::size_t i) const { return answers_[i]; }

  private:
    std::vector<Answer> answers_;
    std::size_t position_ = 0;
};

// Tapes the element and attribute queries and forwards the rest. A forwarded call still reaches
// the simulated Dock during replay, so its cost would count towards the reader's time.
class TapedAccessibility : public Accessibility {
  public:
    explicit TapedAccessibility(Accessibility& real) : real_(real) {}
    bool isProcessTrusted() override { return real_.isProcessTrusted(); }
    bool isProcessTrustedPrompting() override { return real_.isProcessTrustedPrompting(); }
    AccessibilityElement applicationElement(ProcessId pid) override {
        return elements_.next(recording, [&] { return real_.applicationElement(pid); });
    }
    AttributeRead copyAttributeValue(const AccessibilityElement& e, std::string_view attribute) override {
        return reads_.next(recording, [&] { return real_.copyAttributeValue(e, attribute); });
    }
    // One batch is one answer on the tape, however many attributes it asks for, and replaying it
    // copies the whole vector.
    std::vector<AttributeRead> copyAttributeValues(const AccessibilityElement& e,
                                                   std::span<const std::string_view> attributes) override {
        return batches_.next(recording, [&] { return real_.copyAttributeValues(e, attributes); });
    }
    ObserverCreation createObserver(ProcessId pid, ObserverCallback cb) override {
        return real_.createObserver(pid, std::move(cb));
    }
    // On from the start, so whatever runs before recordSteadyPass(), such as the checks in
    // KeepAliveRig's constructor, is recorded too and has to be cleared there.
    bool recording = true;
    Tape<AttributeRead> reads_;
    Tape<std::vector<AttributeRead>> batches_;
    Tape<AccessibilityElement> elements_;

  private:
    Accessibility& real_;
};

// Only the lookup by identifier and the bundle lookup are taped; the full application list, URLs,
// names and icons are forwarded live.
class TapedWorkspace : public Workspace {
  public:
    explicit TapedWorkspace(Workspace& real) : real_(real) {}
    std::vector<RunningApplicationRef> runningApplications(const std::string& id) const override {
        return lookups_.next(recording, [&] { return real_.runningApplications(id); });
    }
    std::vector<RunningApplicationRef> runningApplications() const override {
        return real_.runningApplications();
    }
    NotificationCenter& notificationCenter() override { return real_.notificationCenter(); }
    std::optional<BundleRecord> bundleAt(const Url& url) const override {
        return bundles_.next(recording, [&] { return real_.bundleAt(url); });
    }
    std::optional<Url> urlForApplication(const std::string& id) const override {
        return real_.urlForApplication(id);
    }
    std::optional<std::string> displayName(const Url& url) const override { return real_.displayName(url); }
    std::optional<AppIcon> iconForFile(const Url& url) const override { return real_.iconForFile(url); }
    bool openURL(const Url& url) override { return real_.openURL(url); }
    bool recording = true;
    // Mutable because the taped queries are const in the interface, yet each one appends an answer
    // or moves the position. The preferences and screens below need it for the same reason.
    mutable Tape<std::vector<RunningApplicationRef>> lookups_;
    mutable Tape<std::optional<BundleRecord>> bundles_;

  private:
    Workspace& real_;
};

class TapedPreferences : public PreferencesDomain {
  public:
    explicit TapedPreferences(PreferencesDomain& real) : real_(real) {}
    std::optional<Value> copyValue(const std::string& key) const override {
        return values_.next(recording, [&] { return real_.copyValue(key); });
    }
    // Writes go to the real domain and leave the tape alone, so during replay copyValue() keeps
    // giving the recorded value.
    void setValue(const std::string& key, const std::optional<Value>& v) override { real_.setValue(key, v); }
    bool synchronize() override { return real_.synchronize(); }
    bool recording = true;
    mutable Tape<std::optional<Value>> values_;

  private:
    PreferencesDomain& real_;
};

class TapedScreens : public ScreenList {
  public:
    explicit TapedScreens(ScreenList& real) : real_(real) {}
    std::vector<Screen> screens() const override {
        return screens_.next(recording, [&] { return real_.screens(); });
    }
    Point mouseLocation() const override { return real_.mouseLocation(); }
    bool recording = true;
    mutable Tape<std::vector<Screen>> screens_;

  private:
    ScreenList& real_;
};

// Wraps the four interfaces the reader draws on. It refers to the simulated Mac, and the reader
// refers to it, so the benchmarks declare them in the order Mac, Taped, reader and they are
// destroyed in reverse.
struct Taped {
    explicit Taped(sim::SimulatedMac& mac)
        : accessibility(mac.accessibility()),
          workspace(mac.workspace()),
          preferences(mac.dockPreferences()),
          screens(mac.screens()) {}
    DockGeometry::Sources sources() { return {accessibility, workspace, preferences, screens}; }
    // Runs `pass` once to warm the reader's cache, records a second, steady pass, then replays.
    template <typename Pass>
    void recordSteadyPass(Pass&& pass) {
        pass();
        // The warm-up was recorded as well. Each tape must hold exactly one steady pass, or the
        // wrap would bring back the first pass's answers in the middle of the replay.
        accessibility.reads_.clear();
        accessibility.batches_.clear();
        accessibility.elements_.clear();
        workspace.lookups_.clear();
        workspace.bundles_.clear();
        preferences.values_.clear();
        screens.screens_.clear();
        pass();
        // All four stop together: an interface left recording would go on calling the simulation
        // and grow its tape on every iteration.
        accessibility.recording = workspace.recording = preferences.recording = screens.recording = false;
    }
    // Checked after a replay: a tape stopped part of the way round means that the reader's calls
    // did not add up to whole recorded passes, so answers went to the wrong questions.
    bool wholePasses() const {
        return accessibility.reads_.atStart() && accessibility.batches_.atStart() &&
               workspace.lookups_.atStart() && workspace.bundles_.atStart() &&
               preferences.values_.atStart() && screens.screens_.atStart();
    }
    TapedAccessibility accessibility;
    TapedWorkspace workspace;
    TapedPreferences preferences;
    TapedScreens screens;
};

// Must run after the timed loop, with resetCounts() just before it, because the counters are
// totals. kAvgIterations divides them by the iterations: 1000 calls over 10 iterations show as
// 100.
void reportCalls(benchmark::State& state, sim::SimulatedMac& mac) {
    auto perRead = [&](double v) { return benchmark::Counter(v, benchmark::Counter::kAvgIterations); };
    auto& ax = mac.accessibility();
    auto prefs = mac.dockPreferences().reads("orientation") + mac.dockPreferences().reads("tilesize");
    state.counters["ax_calls"] = perRead(ax.totalCalls());
    // A batch counts as one read here, like a single attribute.
    const int reads = ax.calls(sim::SimulatedAccessibility::kCopyAttribute) +
                      ax.calls(sim::SimulatedAccessibility::kCopyAttributes);
    state.counters["ax_reads"] = perRead(reads);
    // An average that also spreads the reads of the Dock itself and of the other three tiles over
    // the applications: 40 reads would give 2 per tile. The next counter looks at one tile alone.
    state.counters["ax_reads_per_app_tile"] = perRead(static_cast<double>(reads) / kAppTiles);
    // Attributes read of one application tile that is not the reference tile: the tile and its image.
    state.counters["ax_reads_one_app_tile"] =
        perRead(ax.readsOf(mac.dock().tileElement(5)) + ax.readsOf(mac.dock().imageElement(5)));
    state.counters["pref_reads"] = perRead(prefs);
    state.counters["app_lookups"] = perRead(mac.workspace().lookupCount());
    state.counters["bundle_lookups"] = perRead(mac.workspace().bundleLookupCount());
}

// Drops what loading and warming up have counted, so that only the timed loop is reported.
void resetCounts(sim::SimulatedMac& mac) {
    mac.accessibility().resetCounts();
    mac.workspace().resetCounts();
    mac.dockPreferences().resetCounts();
    mac.screens().resetCounts();
}

// Counts the calls of a steady read against the simulation; its time includes the simulation's own
// work.
void ReadLayoutSimulated(benchmark::State& state) {
    sim::SimulatedMac mac;
    mac.load(benchScenario());
    DockGeometry geometry(DockGeometry::Sources::of(mac));
    // The two reads also warm the reader before the counts are reset. The first guards the
    // dereference of the second, since readLayout() can come back empty.
    if (!geometry.readLayout() || geometry.readLayout()->items.size() != kAppTiles)
        state.SkipWithError("no layout");
    resetCounts(mac);
    for (auto _ : state) benchmark::DoNotOptimize(geometry.readLayout());
    reportCalls(state, mac);
}
BENCHMARK(ReadLayoutSimulated);

// Times the reader with its answers coming from the tapes. Recording lies outside the loop, so the
// simulated reads are not timed.
void ReadLayoutReplayed(benchmark::State& state) {
    sim::SimulatedMac mac;
    mac.load(benchScenario());
    Taped taped(mac);
    DockGeometry reader(taped.sources());
    taped.recordSteadyPass([&] { reader.readLayout(); });
    for (auto _ : state) benchmark::DoNotOptimize(reader.readLayout());
    if (!taped.wholePasses()) state.SkipWithError("the reader did not repeat the recorded calls");
    // The tapes hold a single pass, so their sizes are already per read and need no averaging.
    state.counters["taped_ax_reads"] =
        static_cast<double>(taped.accessibility.reads_.size() + taped.accessibility.batches_.size());
}
BENCHMARK(ReadLayoutReplayed);

// The tape's own cost for one read's worth of answers, without the reader.
void TapeOnlyForReadLayout(benchmark::State& state) {
    sim::SimulatedMac mac;
    mac.load(benchScenario());
    Taped taped(mac);
    DockGeometry reader(taped.sources());
    // The reader serves only to fill the tapes; the loop below never calls it.
    taped.recordSteadyPass([&] { reader.readLayout(); });
    const auto reads = taped.accessibility.reads_.size(), batches = taped.accessibility.batches_.size(),
               lookups = taped.workspace.lookups_.size(), bundles = taped.workspace.bundles_.size(),
               prefs = taped.preferences.values_.size(), screens = taped.screens.screens_.size();
    // Placeholders: replay ignores arguments, so any element, attribute, identifier or URL gets
    // the next answer.
    const AccessibilityElement none;
    const Url url = *Url::fromText("file:///x");
    for (auto _ : state) {
        // Each tape is played exactly its own length per iteration, which brings it back to its
        // start. A tape with no answers is skipped, so no call gets through to the simulation. The
        // answers come grouped by kind instead of interleaved as the reader asks for them, but
        // their number is the same.
        for (std::size_t i = 0; i < reads; ++i)
            benchmark::DoNotOptimize(taped.accessibility.copyAttributeValue(none, ax::kRole));
        for (std::size_t i = 0; i < batches; ++i)
            benchmark::DoNotOptimize(taped.accessibility.copyAttributeValues(none, {}));
        for (std::size_t i = 0; i < lookups; ++i)
            benchmark::DoNotOptimize(taped.workspace.runningApplications(kDockBundleIdentifier));
        for (std::size_t i = 0; i < bundles; ++i) benchmark::DoNotOptimize(taped.workspace.bundleAt(url));
        for (std::size_t i = 0; i < prefs; ++i)
            benchmark::DoNotOptimize(taped.preferences.copyValue("tilesize"));
        for (std::size_t i = 0; i < screens; ++i) benchmark::DoNotOptimize(taped.screens.screens());
    }
}
BENCHMARK(TapeOnlyForReadLayout);

// keepAliveCheck() on an unchanged Dock answers false; it costs one Dock read, one process
// lookup and two settings keys.
struct KeepAliveRig {
    // Without sources the service reads the simulated Mac directly; with them it reads through the
    // tapes. The settings come from the services in both cases, so reading them is never taped and
    // stays in the replayed time.
    explicit KeepAliveRig(sim::SimulatedMac& mac, std::optional<DockGeometry::Sources> sources = std::nullopt)
        : services(mac) {
        auto settings = services.settings();
        auto provider = [settings] { return settings; };
        service = sources ? DockLayoutService::make(mac, provider, services.loggers().coordinator(), *sources)
                          : DockLayoutService::make(mac, provider, services.loggers().coordinator());
        // Both results are dropped on purpose: these checks only bring the service to the state
        // from which an unchanged Dock answers false, as the timed loops require.
        service->keepAliveCheck();  // settings key
        service->keepAliveCheck();  // first fingerprint
    }
    AppServices services;
    std::shared_ptr<DockLayoutService> service;
};

// Counts the calls of a steady check. The rig is built before the counts are reset, so its two
// preparing checks are not in them.
void KeepAliveSimulated(benchmark::State& state) {
    sim::SimulatedMac mac;
    mac.load(benchScenario());
    KeepAliveRig rig(mac);
    resetCounts(mac);
    for (auto _ : state)
        if (rig.service->keepAliveCheck()) state.SkipWithError("an unchanged Dock must answer false");
    reportCalls(state, mac);
}
BENCHMARK(KeepAliveSimulated);

void KeepAliveReplayed(benchmark::State& state) {
    sim::SimulatedMac mac;
    mac.load(benchScenario());
    Taped taped(mac);
    KeepAliveRig rig(mac, taped.sources());
    // The rig's constructor has already run two checks through the tapes; the clearing in here
    // discards them along with the warm-up pass.
    taped.recordSteadyPass([&] { rig.service->keepAliveCheck(); });
    for (auto _ : state)
        if (rig.service->keepAliveCheck()) state.SkipWithError("an unchanged Dock must answer false");
    if (!taped.wholePasses()) state.SkipWithError("the check did not repeat the recorded calls");
}
BENCHMARK(KeepAliveReplayed);

}  // namespace
}  // namespace rivurazi
