/*
 * Keeps the login-item status in memory and counts register and unregister calls, which succeed
 * unless failWith holds an error text.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/login_item_service.h"

namespace rivurazi::sim {

class RecordingLoginItemService : public LoginItemService {
  public:
    Status status() const override { return status_; }
    std::optional<std::string> registerService() override {
        ++registerCalls;
        // Failed attempts are already counted here, and the status stays as it was.
        if (failWith) return failWith;
        status_ = Status::enabled;
        return std::nullopt;
    }
    std::optional<std::string> unregisterService() override {
        ++unregisterCalls;
        if (failWith) return failWith;
        status_ = Status::notRegistered;
        return std::nullopt;
    }

    // Reaches states that registering never sets, such as requiresApproval, without touching the
    // counters.
    void setStatus(Status s) { status_ = s; }
    std::optional<std::string> failWith;
    int registerCalls = 0;
    int unregisterCalls = 0;

  private:
    Status status_ = Status::notRegistered;
};

}  // namespace rivurazi::sim
