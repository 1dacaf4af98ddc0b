// Runs Rivurazi on the simulated Mac: launch, a few seconds of virtual time, then the normal
// terminate path. Log lines go to standard error.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/app_delegate.h"
#include "app/app_services.h"
#include "backends/simulated/scenario.h"
#include "backends/simulated/simulated_mac.h"

// Returns 2 when the scenario named in the environment cannot be read or parsed, and 0 after a
// normal run.
int main(int argc, char** argv) {
    using namespace rivurazi;
    sim::SimulatedMac::Options options{sim::SimulatedMac::defaultBundle(), {}};
    for (int i = 0; i < argc; ++i) options.arguments.emplace_back(argv[i]);
    sim::SimulatedMac mac(options);
    mac.log().echoTo(&std::cerr);

    if (const char* path = std::getenv("RIVURAZI_SCENARIO")) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cerr << "cannot read scenario " << path << std::endl;
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = sim::Scenario::parse(text.str());
        if (!parsed.scenario) {
            std::cerr << parsed.error << std::endl;
            return 2;
        }
        // Loaded before the services are made, so they start on the machine the scenario
        // describes.
        mac.load(*parsed.scenario);
    }

    double runSeconds = 3;
    // Text that is not a number reads as 0, which makes termination due at once.
    if (const char* s = std::getenv("RIVURAZI_SIM_SECONDS")) runSeconds = std::atof(s);

    AppServices services(mac);
    auto delegate = AppDelegate::make(services);
    // Posted rather than called, so launching runs inside the loop once it advances. Capturing
    // locals by reference works because main() drives that loop itself, a quarter of a virtual
    // second at a time.
    mac.mainLoop().post([&] { delegate->applicationDidFinishLaunching(); });
    mac.mainLoop().postDelayed(seconds(runSeconds), [&] { delegate->terminate(); }).release();
    while (!mac.simulatedMainLoop().quitRequested()) mac.advance(seconds(0.25));
    // Reached only after the loop has been asked to quit.
    delegate->applicationWillTerminate();
    std::cerr << "[app] terminated after " << runSeconds << " s of simulated time" << std::endl;
    return 0;
}
