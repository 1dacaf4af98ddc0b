#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/process_runner.h"

namespace rivurazi::sim {

class SimulatedDock;

// Starts no real process. "/usr/bin/killall Dock" restarts the simulated Dock; anything else
// fails to launch, as an unknown program would.
class SimulatedProcessRunner : public ProcessRunner {
  public:
    explicit SimulatedProcessRunner(SimulatedDock& dock) : dock_(dock) {}

    std::optional<int> run(const std::string& executable, const std::vector<std::string>& arguments) override;

    struct Run {
        std::string executable;
        std::vector<std::string> arguments;
    };
    std::vector<Run> runs() const {
        std::lock_guard lock(mutex_);
        return runs_;
    }

  private:
    SimulatedDock& dock_;
    mutable std::mutex mutex_;
    std::vector<Run> runs_;
};

}  // namespace rivurazi::sim
