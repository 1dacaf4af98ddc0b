// Runs Rivurazi on the simulated Mac: launch, a few seconds of virtual time, then the normal
// terminate path. Log lines go to standard error.
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/app_delegate.h"
#include "app/app_services.h"
#include "platform/simulated/simulated_mac.h"

int main(int argc, char** argv) {
    using namespace rivurazi;
    sim::SimulatedMac::Options options{sim::SimulatedMac::defaultBundle(), {}};
    for (int i = 0; i < argc; ++i) options.arguments.emplace_back(argv[i]);
    sim::SimulatedMac mac(options);
    mac.log().echoTo(&std::cerr);

    double runSeconds = 3;
    if (const char* s = std::getenv("RIVURAZI_SIM_SECONDS")) runSeconds = std::atof(s);

    AppServices services(mac);
    auto delegate = std::make_shared<AppDelegate>(services, LaunchHooks{});
    mac.mainLoop().post([&] { delegate->applicationDidFinishLaunching(); });
    mac.mainLoop().postDelayed(seconds(runSeconds), [&] { mac.mainLoop().quit(); }).release();
    while (!mac.simulatedMainLoop().quitRequested()) mac.advance(seconds(0.25));
    delegate->applicationWillTerminate();
    std::cerr << "[app] terminated after " << runSeconds << " s of simulated time" << std::endl;
    return 0;
}
