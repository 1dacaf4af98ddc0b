/*
 * Builds the simulated platform from given options or the build's own bundle details; its serial
 * queues all share one timeline.
 */
#include "platform/simulated/simulated_mac.h"

#include "build_config.h"

namespace rivurazi::sim {

BundleInfo SimulatedMac::defaultBundle() {
    return BundleInfo{build::kBundleIdentifier, build::kShortVersion, build::kBuildNumber};
}

SimulatedMac::SimulatedMac() : SimulatedMac(Options{defaultBundle(), {"rivurazi"}}) {}

// options is moved from first, so the identifier must come from options_.
SimulatedMac::SimulatedMac(Options options)
    : options_(std::move(options)), defaults_(center_, &darwin_, options_.bundle.identifier.value_or("")) {}

std::shared_ptr<SerialQueue> SimulatedMac::makeSerialQueue(const std::string&) {
    return std::make_shared<SimulatedSerialQueue>(timeline_);
}

}  // namespace rivurazi::sim
