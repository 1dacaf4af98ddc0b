#pragma once

#include <memory>

#include "platform/workspace.h"

namespace rivurazi::macos {

// NSWorkspace and NSRunningApplication. The four notifications reach `notificationCenter()` on
// the main thread with the application under workspace::kApplicationKey. Made on the main thread.
class MacWorkspace : public Workspace {
  public:
    MacWorkspace();
    ~MacWorkspace() override;
    MacWorkspace(const MacWorkspace&) = delete;
    MacWorkspace& operator=(const MacWorkspace&) = delete;

    std::vector<RunningApplicationRef> runningApplications(
        const std::string& bundleIdentifier) const override;
    std::vector<RunningApplicationRef> runningApplications() const override;
    NotificationCenter& notificationCenter() override;
    std::optional<BundleRecord> bundleAt(const Url& url) const override;
    std::optional<Url> urlForApplication(const std::string& bundleIdentifier) const override;
    std::optional<std::string> displayName(const Url& bundleUrl) const override;
    std::optional<AppIcon> iconForFile(const Url& bundleUrl) const override;
    bool openURL(const Url& url) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rivurazi::macos
