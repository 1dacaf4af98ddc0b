/*
 * Simulates login item registration with a status that register and unregister move between
 * enabled and notRegistered. Calls are journalled and counted before the failure check, so failed
 * attempts show up as well.
 */
#pragma once

#include <optional>
#include <string>

#include "backends/simulated/call_journal.h"
#include "platform/login_item_service.h"

namespace rivurazi::sim {

class RecordingLoginItemService : public LoginItemService {
  public:
    Status status() const override { return status_; }
    std::optional<std::string> registerService() override {
        journalCall(journal_, "loginItems.register");
        ++registerCalls;
        if (failWith) return failWith;
        status_ = Status::enabled;
        return std::nullopt;
    }
    std::optional<std::string> unregisterService() override {
        journalCall(journal_, "loginItems.unregister");
        ++unregisterCalls;
        if (failWith) return failWith;
        status_ = Status::notRegistered;
        return std::nullopt;
    }

    void setStatus(Status s) { status_ = s; }
    void setJournal(CallJournal* journal) { journal_ = journal; }
    // While set, both calls return this text and leave the status as it was. It is not used up by
    // a call, so a test must reset it to let later ones succeed.
    std::optional<std::string> failWith;
    int registerCalls = 0;
    int unregisterCalls = 0;

  private:
    Status status_ = Status::notRegistered;
    CallJournal* journal_ = nullptr;
};

}  // namespace rivurazi::sim
