#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/login_item_service.h"

namespace rivurazi::desktop {

// The login item as an XDG autostart entry, $XDG_CONFIG_HOME/autostart/rivurazi.desktop. It is
// enabled while that file is a valid, switched-on desktop entry whose Exec starts this program.
class XdgLoginItemService : public LoginItemService {
  public:
    static constexpr const char* kEntryName = "rivurazi.desktop";

    // `programPath` is the program the entry starts; empty when it is not known.
    explicit XdgLoginItemService(std::string programPath) : programPath_(std::move(programPath)) {}

    Status status() const override;
    std::optional<std::string> registerService() override;
    std::optional<std::string> unregisterService() override;

    // Where the entry is (looked up afresh each time); nothing without a home folder.
    static std::optional<std::filesystem::path> entryPath();
    // The whole file for a program; nothing when its path cannot go into an Exec line.
    static std::optional<std::string> entryText(const std::string& programPath);

  private:
    bool startsThisProgram(const std::string& program) const;

    std::string programPath_;
};

}  // namespace rivurazi::desktop
