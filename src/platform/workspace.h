#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/notification_center.h"
#include "platform/running_application.h"
#include "platform/url.h"

namespace rivurazi {

namespace workspace {
inline constexpr const char* kDidLaunchApplication = "NSWorkspaceDidLaunchApplicationNotification";
inline constexpr const char* kDidTerminateApplication = "NSWorkspaceDidTerminateApplicationNotification";
inline constexpr const char* kActiveSpaceDidChange = "NSWorkspaceActiveSpaceDidChangeNotification";
inline constexpr const char* kDidChangeScreenParameters =
    "NSApplicationDidChangeScreenParametersNotification";
// User-info key of the application a launch or termination is about (a RunningApplicationRef).
inline constexpr const char* kApplicationKey = "NSWorkspaceApplicationKey";
}  // namespace workspace

inline constexpr const char* kDockBundleIdentifier = "com.apple.dock";

// A bundle on disk, as opened by URL.
struct BundleRecord {
    std::optional<std::string> identifier;
};

// The shared workspace: running applications, their notifications and bundles on disk.
class Workspace {
  public:
    virtual ~Workspace() = default;

    // Running (not terminated) applications with that identifier, oldest first.
    virtual std::vector<RunningApplicationRef> runningApplications(
        const std::string& bundleIdentifier) const = 0;
    virtual std::vector<RunningApplicationRef> runningApplications() const = 0;
    // Posts the four workspace notifications on the main loop.
    virtual NotificationCenter& notificationCenter() = 0;
    // The bundle at a URL, if there is one.
    virtual std::optional<BundleRecord> bundleAt(const Url& url) const = 0;
    // Where the application with that identifier is installed, if it is.
    virtual std::optional<Url> urlForApplication(const std::string& bundleIdentifier) const = 0;
    // The name the file manager shows for a bundle (no ".app"), and the icon the workspace shows
    // for it; nothing when there is no such bundle.
    virtual std::optional<std::string> displayName(const Url& bundleUrl) const = 0;
    virtual std::optional<AppIcon> iconForFile(const Url& bundleUrl) const = 0;
    // Opens the URL with the application that handles it; false when none does.
    virtual bool openURL(const Url& url) = 0;
};

}  // namespace rivurazi
