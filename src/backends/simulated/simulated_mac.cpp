/*
 * Builds a simulated Mac from the standard scenario and connects its recording services to one
 * shared journal.
 */
#include "backends/simulated/simulated_mac.h"

#include "backends/simulated/scenario_loader.h"
#include "build_config.h"

namespace rivurazi::sim {

BundleInfo SimulatedMac::defaultBundle() {
    return BundleInfo{build::kBundleIdentifier, build::kShortVersion, build::kBuildNumber};
}

SimulatedMac::SimulatedMac() : SimulatedMac(Options{defaultBundle(), {"rivurazi"}}) {}

SimulatedMac::SimulatedMac(Options options)
    : options_(std::move(options)), defaults_(center_, &darwin_, options_.bundle.identifier.value_or("")) {
    // Runs before the journals are attached below, so this first setup leaves no entries from
    // those services; a later load() runs with them attached.
    load(Scenario::standard());
    application_.onTerminate = [this] { mainLoop_.quit(); };
    statusBar_.setJournal(&journal_);
    loginItems_.setJournal(&journal_);
    updates_.setJournal(&journal_);
    defaults_.setJournal(&journal_);
    accessibility_.setJournal(&journal_);
    log_.setJournal(&journal_);
}

// The label is ignored; each call gives a new queue on the shared timeline.
std::shared_ptr<SerialQueue> SimulatedMac::makeSerialQueue(const std::string&) {
    return std::make_shared<SimulatedSerialQueue>(timeline_);
}

void SimulatedMac::load(const Scenario& scenario) {
    ScenarioLoader(screens_, accessibility_, dockPreferences_, workspace_, dock_).load(scenario);
}

}  // namespace rivurazi::sim
