// rivurazi-defaults: the command-line counterpart of the program's settings files, and of
// "killall Dock" for the program's Dock.
#include <iostream>
#include <string>
#include <vector>

#include "backends/desktop/defaults/defaults_location.h"
#include "backends/desktop/defaults/defaults_tool.h"
#include "backends/desktop/shell/single_instance.h"

namespace {

using rivurazi::desktop::SingleInstance;

// Asks the running program to restart its Dock and turns the outcome into nothing on success or a
// message saying why not.
std::optional<std::string> restartDock() {
    const auto guard = rivurazi::desktop::DefaultsLocation::instanceGuard();
    // Without a guard path an empty QString is passed on, so the request is still made.
    const QString guardPath = guard ? QString::fromStdString(guard->string()) : QString();
    switch (SingleInstance::requestDockRestart(SingleInstance::defaultSocketPath(), guardPath)) {
        case SingleInstance::Request::done:
            return std::nullopt;
        case SingleInstance::Request::notRunning:
            return "rivurazi is not running (its Dock starts with it)";
        case SingleInstance::Request::unreachable:
            return "rivurazi is running but its socket does not answer now (it listens again by itself); "
                   "try again in a moment";
        case SingleInstance::Request::refused:
            return "the program's socket is not in a folder of this user's alone; nothing was sent";
        case SingleInstance::Request::noAnswer:
            // Leaves the switch for the return below, which also gives the function a result after
            // the last case.
            break;
    }
    return "the running program did not answer";
}

}  // namespace

int main(int argc, char** argv) {
    // Drops the program name: a call with "read x" passes on just those two words.
    std::vector<std::string> args(argv + 1, argv + argc);
    // The tool receives restartDock as a callback, and its result becomes the exit status.
    return rivurazi::desktop::DefaultsTool(std::cout, std::cerr, restartDock).run(args);
}
