#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rivurazi {

// Runs a program directly (never through a shell), with standard output and error discarded,
// and waits for it to exit.
class ProcessRunner {
  public:
    virtual ~ProcessRunner() = default;
    // The exit status, or nothing when the program could not be started.
    virtual std::optional<int> run(const std::string& executable,
                                   const std::vector<std::string>& arguments) = 0;
};

}  // namespace rivurazi
