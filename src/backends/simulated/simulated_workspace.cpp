/*
 * Keeps the installed bundles and running processes of a simulated Mac and answers workspace
 * queries from them. Installing fills one map by identifier and, for an app with a path, another
 * by path. Launching adds a process and raises the count for its identifier, emits the running
 * signal at once and, if asked, queues the notification on the main loop. Ending a process
 * reverses this and marks the object as terminated, since callers may still hold it.
 */
#include "backends/simulated/simulated_workspace.h"

#include <algorithm>

namespace rivurazi::sim {

std::optional<std::string> SimulatedRunningApplication::bundleIdentifier() const {
    // InstalledApp stores missing text as an empty string; here it becomes no value.
    if (app_.bundleIdentifier.empty()) return std::nullopt;
    return app_.bundleIdentifier;
}

std::optional<std::string> SimulatedRunningApplication::localizedName() const {
    if (app_.name.empty()) return std::nullopt;
    return app_.name;
}

std::optional<Url> SimulatedRunningApplication::bundleUrl() const {
    if (app_.path.empty()) return std::nullopt;
    return Url::fileUrl(app_.path, true);
}

std::vector<RunningApplicationRef> SimulatedWorkspace::runningApplications(
    const std::string& bundleIdentifier) const {
    ++lookups_;
    std::vector<RunningApplicationRef> out;
    for (auto& app : running_)
        if (app->bundleIdentifier() == bundleIdentifier) out.push_back(app);
    return out;
}

std::vector<RunningApplicationRef> SimulatedWorkspace::runningApplications() const {
    ++lookups_;
    return {running_.begin(), running_.end()};
}

std::optional<BundleRecord> SimulatedWorkspace::bundleAt(const Url& url) const {
    ++bundleLookups_;
    auto path = url.filePath();
    if (!path) return std::nullopt;
    // Keys are stored without trailing slashes, so the URL's path must have none to match.
    auto it = bundles_.find(*path);
    if (it == bundles_.end()) return std::nullopt;
    return it->second;
}

std::optional<Url> SimulatedWorkspace::urlForApplication(const std::string& bundleIdentifier) const {
    const InstalledApp* app = installed(bundleIdentifier);
    if (!app || app->path.empty()) return std::nullopt;
    return Url::fileUrl(app->path, true);
}

const InstalledApp* SimulatedWorkspace::installedAt(const Url& bundleUrl) const {
    auto path = bundleUrl.filePath();
    if (!path) return nullptr;
    // The stored path goes through Url as well, so both sides are compared in the form filePath
    // gives.
    for (const auto& [id, app] : apps_)
        if (!app.path.empty() && Url::fileUrl(app.path, true).filePath() == path) return &app;
    return nullptr;
}

// Only a known bundle has a name: "/Applications/Safari.app" gives "Safari.app" after the last
// slash, then "Safari". A path without a slash is used whole, because npos + 1 wraps to 0.
std::optional<std::string> SimulatedWorkspace::displayName(const Url& bundleUrl) const {
    auto path = bundleUrl.filePath();
    if (!path || bundles_.find(*path) == bundles_.end()) return std::nullopt;
    // The file manager hides the extension of an application bundle.
    std::string name = path->substr(path->find_last_of('/') + 1);
    const std::string extension = ".app";
    // Strictly longer, so a bundle called just ".app" keeps its name.
    if (name.size() > extension.size() && name.ends_with(extension))
        name.resize(name.size() - extension.size());
    return name;
}

std::optional<AppIcon> SimulatedWorkspace::iconForFile(const Url& bundleUrl) const {
    if (const InstalledApp* app = installedAt(bundleUrl)) return app->icon;
    return std::nullopt;
}

void SimulatedWorkspace::install(const InstalledApp& app) {
    // Processes already running keep the copy of the app they were launched with.
    apps_[app.bundleIdentifier] = app;
    if (!app.path.empty()) installBundle(app.path, app.bundleIdentifier);
}

void SimulatedWorkspace::installBundle(const std::string& path, std::optional<std::string> identifier) {
    std::string key = path;
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    bundles_[key] = BundleRecord{std::move(identifier)};
}

// The pointer leads into apps_ and is valid until reset clears the map.
const InstalledApp* SimulatedWorkspace::installed(const std::string& bundleIdentifier) const {
    auto it = apps_.find(bundleIdentifier);
    return it == apps_.end() ? nullptr : &it->second;
}

std::shared_ptr<SimulatedRunningApplication> SimulatedWorkspace::launch(const std::string& bundleIdentifier,
                                                                        bool notify,
                                                                        std::optional<ProcessId> pid) {
    // The plain app uses the identifier as its name and has no path, so it gets no bundle record.
    if (!installed(bundleIdentifier)) install(InstalledApp{bundleIdentifier, bundleIdentifier, "", {}, {}});
    auto app =
        std::make_shared<SimulatedRunningApplication>(*installed(bundleIdentifier), pid ? *pid : nextPid_++);
    running_.push_back(app);
    // Counted before the signal, so a listener that asks isRunning already sees the process.
    if (auto id = app->bundleIdentifier()) ++runningCounts_[*id];
    runningChanged_.emit(bundleIdentifier, true);
    if (notify) post(workspace::kDidLaunchApplication, app);
    return app;
}

void SimulatedWorkspace::terminateProcess(const std::shared_ptr<SimulatedRunningApplication>& app,
                                          bool notify) {
    auto it = std::find(running_.begin(), running_.end(), app);
    // A process that has already ended is no longer listed, so ending it twice has no further
    // effect.
    if (it == running_.end()) return;
    running_.erase(it);
    app->markTerminated();
    auto id = app->bundleIdentifier().value_or("");
    // isRunning tests for the entry itself, so it must go at zero: with two processes the count
    // drops from 2 to 1 and stays, then reaches 0 and is erased.
    if (auto count = runningCounts_.find(id); count != runningCounts_.end() && --count->second == 0)
        runningCounts_.erase(count);
    // Launching emits true for each process, but false goes out only after the last one with this
    // identifier ends.
    if (!isRunning(id)) runningChanged_.emit(id, false);
    if (notify) post(workspace::kDidTerminateApplication, app);
}

bool SimulatedWorkspace::terminate(const std::string& bundleIdentifier, bool notify) {
    // Collected first, because terminateProcess erases from running_ and would invalidate a loop
    // over it.
    std::vector<std::shared_ptr<SimulatedRunningApplication>> ending;
    for (auto& app : running_)
        if (app->bundleIdentifier() == bundleIdentifier) ending.push_back(app);
    for (auto& app : ending) terminateProcess(app, notify);
    return !ending.empty();
}

bool SimulatedWorkspace::isRunning(const std::string& bundleIdentifier) const {
    return runningCounts_.count(bundleIdentifier) > 0;
}

void SimulatedWorkspace::post(const std::string& name, const RunningApplicationRef& app) {
    Notification n{name, {}, {{workspace::kApplicationKey, app}}};
    // The task copies the notification but refers to this workspace, which must live until the
    // main loop has run it.
    mainLoop_.post([this, n] { center_.post(n); });
}

void SimulatedWorkspace::postPlain(const std::string& name) {
    Notification n{name, {}, {}};
    mainLoop_.post([this, n] { center_.post(n); });
}

// The running signal stays silent too. The lookup counters, the opened URLs and the next pid are
// kept.
void SimulatedWorkspace::reset() {
    for (auto& app : running_) app->markTerminated();
    running_.clear();
    runningCounts_.clear();
    apps_.clear();
    bundles_.clear();
}

}  // namespace rivurazi::sim
