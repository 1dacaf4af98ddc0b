#pragma once

#include "platform/login_item_service.h"

namespace rivurazi::macos {

// The main application as a login item, through ServiceManagement's SMAppService (macOS 13+).
class MacLoginItemService : public LoginItemService {
  public:
    Status status() const override;
    std::optional<std::string> registerService() override;
    std::optional<std::string> unregisterService() override;
};

}  // namespace rivurazi::macos
