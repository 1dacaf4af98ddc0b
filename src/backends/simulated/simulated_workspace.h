#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/simulated/simulated_notification_center.h"
#include "platform/main_loop.h"
#include "platform/signal.h"
#include "platform/workspace.h"

namespace rivurazi::sim {

// An application installed on the simulated Mac.
struct InstalledApp {
    std::string bundleIdentifier;
    std::string name;
    std::string path;  // the bundle's directory, e.g. "/Applications/Safari.app"
    ActivationPolicy activationPolicy = ActivationPolicy::regular;
    AppIcon icon;
};

class SimulatedRunningApplication : public RunningApplication {
  public:
    SimulatedRunningApplication(const InstalledApp& app, ProcessId pid) : app_(app), pid_(pid) {}

    std::optional<std::string> bundleIdentifier() const override;
    ProcessId processIdentifier() const override { return pid_; }
    bool isTerminated() const override { return terminated_.load(); }
    ActivationPolicy activationPolicy() const override { return app_.activationPolicy; }
    std::optional<std::string> localizedName() const override;
    std::optional<Url> bundleUrl() const override;
    std::optional<AppIcon> icon() const override { return app_.icon; }

    void markTerminated() { terminated_.store(true); }

  private:
    InstalledApp app_;
    ProcessId pid_;
    // Read by whoever holds the object, on any thread, while the workspace ends the process.
    std::atomic<bool> terminated_{false};
};

// The workspace of the simulated Mac: installed bundles, running processes, and the four
// notifications, which reach the program on the main loop.
class SimulatedWorkspace : public Workspace {
  public:
    explicit SimulatedWorkspace(MainLoop& mainLoop) : mainLoop_(mainLoop) {}

    std::vector<RunningApplicationRef> runningApplications(
        const std::string& bundleIdentifier) const override;
    std::vector<RunningApplicationRef> runningApplications() const override;
    NotificationCenter& notificationCenter() override { return center_; }
    std::optional<BundleRecord> bundleAt(const Url& url) const override;
    std::optional<Url> urlForApplication(const std::string& bundleIdentifier) const override;
    std::optional<std::string> displayName(const Url& bundleUrl) const override;
    std::optional<AppIcon> iconForFile(const Url& bundleUrl) const override;
    bool openURL(const Url& url) override {
        if (!opensURLs_) return false;
        openedURLs_.push_back(url);
        if (onOpenURL_) onOpenURL_(url);
        return true;
    }
    // A Mac without a program for web addresses refuses them.
    void setOpensURLs(bool opens) { opensURLs_ = opens; }
    const std::vector<Url>& openedURLs() const { return openedURLs_; }
    // What happens when a URL is opened (the privacy pane granting trust, say).
    void setOnOpenURL(std::function<void(const Url&)> f) { onOpenURL_ = std::move(f); }

    // Installs (or replaces) an application bundle; a bundle may lack an identifier.
    void install(const InstalledApp& app);
    void installBundle(const std::string& path, std::optional<std::string> identifier);
    const InstalledApp* installed(const std::string& bundleIdentifier) const;

    // Starts a process of the installed app (an unknown identifier installs a plain one).
    // With `notify` the launch notification is posted on the main loop.
    std::shared_ptr<SimulatedRunningApplication> launch(const std::string& bundleIdentifier,
                                                        bool notify = true,
                                                        std::optional<ProcessId> pid = std::nullopt);
    // Ends every process with that identifier; true when one ran.
    bool terminate(const std::string& bundleIdentifier, bool notify = true);
    void terminateProcess(const std::shared_ptr<SimulatedRunningApplication>& app, bool notify);
    bool isRunning(const std::string& bundleIdentifier) const;

    // Posts a notification without an application (space or screen changes).
    void postPlain(const std::string& name);
    void setNextPid(ProcessId pid) { nextPid_ = pid; }
    // Forgets every process and bundle, without notifications.
    void reset();

    // Tells the simulated Dock about launches and quits (identifier, running).
    Signal<const std::string&, bool>& runningChanged() { return runningChanged_; }
    SimulatedNotificationCenter& center() { return center_; }
    int lookupCount() const { return lookups_; }
    int bundleLookupCount() const { return bundleLookups_; }
    void resetCounts() { lookups_ = bundleLookups_ = 0; }

  private:
    void post(const std::string& name, const RunningApplicationRef& app);
    // The installed application whose bundle is at the URL.
    const InstalledApp* installedAt(const Url& bundleUrl) const;

    MainLoop& mainLoop_;
    SimulatedNotificationCenter center_;
    std::map<std::string, InstalledApp> apps_;
    std::map<std::string, BundleRecord> bundles_;  // by path
    std::vector<std::shared_ptr<SimulatedRunningApplication>> running_;
    // How many processes run per identifier, so that asking stays cheap with thousands of apps.
    std::map<std::string, int> runningCounts_;
    ProcessId nextPid_ = 300;
    Signal<const std::string&, bool> runningChanged_;
    mutable int lookups_ = 0;
    mutable int bundleLookups_ = 0;
    std::vector<Url> openedURLs_;
    std::function<void(const Url&)> onOpenURL_;
    bool opensURLs_ = true;
};

}  // namespace rivurazi::sim
