// A scenario that parses runs on the simulated Mac: launch with the dots drawn and the Dock's own
// indicators hidden, a few virtual seconds with a Dock restart, then quit. Nothing may crash or
// hang, and after the quit the Dock's indicators are switched on again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/app_delegate.h"
#include "app/app_services.h"
#include "backends/simulated/scenario.h"
#include "backends/simulated/simulated_mac.h"
#include "settings/app_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rivurazi;
    auto parsed = sim::Scenario::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.scenario) return 0;
    sim::SimulatedMac mac;
    mac.load(*parsed.scenario);
    mac.defaults().set(keys::kIndicatorsEnabled, Value(true));
    mac.defaults().set(keys::kHideAppleIndicators, Value(true));

    AppServices services(mac);
    auto delegate = AppDelegate::make(services);
    delegate->applicationDidFinishLaunching();
    mac.advance(seconds(1.5));
    mac.dock().restart();
    mac.advance(seconds(1.5));
    delegate->applicationWillTerminate();

    auto shown = mac.dockPreferences().copyValue("show-process-indicators");
    if (!shown || shown->asBool() != std::optional<bool>(true)) std::abort();
    return 0;
}
