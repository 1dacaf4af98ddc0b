#pragma once

#include "platform/process_runner.h"

namespace rivurazi::macos {

// Runs a program with posix_spawn: no shell, the arguments passed as they are, standard input
// from /dev/null, standard output and error into pipes that are drained and dropped (so a
// talkative program never blocks on a full pipe). Waits for the exit. Safe from any thread.
class PosixProcessRunner : public ProcessRunner {
  public:
    std::optional<int> run(const std::string& executable, const std::vector<std::string>& arguments) override;
};

}  // namespace rivurazi::macos
