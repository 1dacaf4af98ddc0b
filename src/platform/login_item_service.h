#pragma once

#include <optional>
#include <string>

namespace rivurazi {

// The per-user mechanism that starts the main application at login.
class LoginItemService {
  public:
    enum class Status { notRegistered, enabled, requiresApproval, notFound };
    virtual ~LoginItemService() = default;

    virtual Status status() const = 0;
    // Nothing on success, else the error's localised description.
    virtual std::optional<std::string> registerService() = 0;
    virtual std::optional<std::string> unregisterService() = 0;
};

}  // namespace rivurazi
