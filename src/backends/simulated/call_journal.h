#pragma once

#include <string>
#include <vector>

namespace rivurazi::sim {

// The order in which the program called the simulated Mac's recorders (status bar, login items,
// update framework, defaults registration, trust prompt, log), one shared list, so a test can
// check a sequence that spans several of them.
class CallJournal {
  public:
    void record(std::string call) { calls_.push_back(std::move(call)); }
    [[nodiscard]] const std::vector<std::string>& calls() const { return calls_; }

  private:
    std::vector<std::string> calls_;
};

// Records `call` when a journal is attached.
inline void journalCall(CallJournal* journal, std::string call) {
    if (journal) journal->record(std::move(call));
}

}  // namespace rivurazi::sim
