/*
 * Records each request first, even one that then fails, and answers from the state of the
 * simulated Dock.
 */
#include "backends/simulated/simulated_process_runner.h"

#include "backends/simulated/simulated_dock.h"

namespace rivurazi::sim {

std::optional<int> SimulatedProcessRunner::run(const std::string& executable,
                                               const std::vector<std::string>& arguments) {
    {
        // Held only for the log, so the Dock restarts without this lock.
        std::lock_guard lock(mutex_);
        runs_.push_back({executable, arguments});
    }
    if (executable != "/usr/bin/killall") return std::nullopt;
    if (arguments != std::vector<std::string>{"Dock"} || !dock_.isRunning())
        return 1;  // "No matching processes"
    dock_.restart();
    return 0;
}

}  // namespace rivurazi::sim
