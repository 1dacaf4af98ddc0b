/*
 * Joins the simulated services into one Platform, so that a program written against that interface
 * runs in virtual time. The main loop, clock, serial queues and Dock share one timeline, which
 * tests move on through advance() or runUntilIdle(). The overrides serve the program, while
 * further accessors give tests the concrete objects behind the same state. Members are built in
 * declaration order and several take references to earlier ones, so moving a declaration can break
 * construction.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backends/simulated/call_journal.h"
#include "backends/simulated/captured_log.h"
#include "backends/simulated/recording_application.h"
#include "backends/simulated/recording_login_item_service.h"
#include "backends/simulated/recording_status_bar.h"
#include "backends/simulated/scenario.h"
#include "backends/simulated/simulated_accessibility.h"
#include "backends/simulated/simulated_dock.h"
#include "backends/simulated/simulated_main_loop.h"
#include "backends/simulated/simulated_notification_center.h"
#include "backends/simulated/simulated_preferences_domain.h"
#include "backends/simulated/simulated_process_runner.h"
#include "backends/simulated/simulated_screens.h"
#include "backends/simulated/simulated_user_defaults.h"
#include "backends/simulated/simulated_window_server.h"
#include "backends/simulated/simulated_workspace.h"
#include "backends/simulated/virtual_timeline.h"
#include "platform/platform.h"

namespace rivurazi::sim {

// A deterministic Mac: one virtual timeline runs the main loop, timers, serial queues and the
// other processes. Tests drive it with `advance`.
class SimulatedMac : public Platform {
  public:
    struct Options {
        BundleInfo bundle;
        std::vector<std::string> arguments;
        // Keeps this value when the options name only a bundle and arguments, as those of the
        // default constructor do.
        int systemMajorVersion = 26;
    };
    SimulatedMac();
    explicit SimulatedMac(Options options);

    MainLoop& mainLoop() override { return mainLoop_; }
    Clock& clock() override { return clock_; }
    std::shared_ptr<SerialQueue> makeSerialQueue(const std::string& label) override;
    UserDefaults& standardDefaults() override { return defaults_; }
    NotificationCenter& notificationCenter() override { return center_; }
    NotificationCenter& distributedNotificationCenter() override { return distributed_; }
    DarwinNotificationCenter& darwinNotificationCenter() override { return darwin_; }
    LogSink& logSink() override { return log_; }
    const BundleInfo& mainBundle() const override { return options_.bundle; }
    const std::vector<std::string>& arguments() const override { return options_.arguments; }
    StatusBar& statusBar() override { return statusBar_; }
    Application& application() override { return application_; }
    LoginItemService& loginItemService() override { return loginItems_; }
    SoftwareUpdateFramework& softwareUpdateFramework() override { return updates_; }
    int systemMajorVersion() const override { return options_.systemMajorVersion; }

    // Windows.
    WindowServer& windowServer() override { return windowServer_; }
    // Needed beside windowServer(), whose return type is the plain interface and hides what the
    // simulated class adds.
    SimulatedWindowServer& simulatedWindowServer() { return windowServer_; }

    // Dock observation: the services, the Dock process and the scenario that sets them up.
    SimulatedAccessibility& accessibility() override { return accessibility_; }
    // Like its neighbours, this override narrows the return type to the simulated class, which C++
    // allows for a derived class, so tests reach the extra controls through the same call as the
    // program.
    SimulatedWorkspace& workspace() override { return workspace_; }
    SimulatedPreferencesDomain& dockPreferences() override { return dockPreferences_; }
    SimulatedScreens& screens() override { return screens_; }
    SimulatedDock& dock() { return dock_; }
    SimulatedProcessRunner& processRunner() override { return processRunner_; }
    // Replaces screens, trust, the Dock's preferences, the Dock and the applications; posts
    // nothing. A new Mac starts as Scenario::standard().
    void load(const Scenario& scenario);

    // Test handles.
    VirtualTimeline& timeline() { return timeline_; }
    void advance(Duration d) { timeline_.advance(d); }
    void runUntilIdle() { timeline_.runUntilIdle(); }
    SimulatedMainLoop& simulatedMainLoop() { return mainLoop_; }
    SimulatedUserDefaults& defaults() { return defaults_; }
    SimulatedNotificationCenter& center() { return center_; }
    SimulatedNotificationCenter& distributed() { return distributed_; }
    SimulatedDarwinCenter& darwin() { return darwin_; }
    CapturedLog& log() { return log_; }
    RecordingStatusBar& recordingStatusBar() { return statusBar_; }
    // Status bar, login items, update framework, defaults registration, trust prompt and log
    // lines, in the order they were called.
    const CallJournal& journal() const { return journal_; }
    RecordingApplication& recordingApplication() { return application_; }
    RecordingLoginItemService& recordingLoginItems() { return loginItems_; }
    RecordingUpdateFramework& recordingUpdates() { return updates_; }

    static BundleInfo defaultBundle();

  private:
    Options options_;
    // Declared ahead of the services that are given its address, so it is destroyed after them.
    CallJournal journal_;
    VirtualTimeline timeline_;
    SimulatedClock clock_{timeline_};
    SimulatedMainLoop mainLoop_{timeline_};
    SimulatedNotificationCenter center_;
    // Unlike center_, this one is handed the main loop, so mainLoop_ has to be declared above it.
    SimulatedNotificationCenter distributed_{&mainLoop_};
    SimulatedDarwinCenter darwin_;
    // Initialised in the constructor from center_, darwin_ and the bundle identifier in options_,
    // which must all stand above it.
    SimulatedUserDefaults defaults_;
    CapturedLog log_;
    RecordingStatusBar statusBar_;
    RecordingApplication application_;
    RecordingLoginItemService loginItems_;
    RecordingUpdateFramework updates_;

    // Windows.
    SimulatedWindowServer windowServer_;

    SimulatedAccessibility accessibility_{mainLoop_};
    SimulatedWorkspace workspace_{mainLoop_};
    SimulatedPreferencesDomain dockPreferences_;
    SimulatedScreens screens_;
    // Connects to workspace_ while it is constructed, so the services it refers to must come
    // first. It is then destroyed before them, and its subscription is released while workspace_
    // still exists.
    SimulatedDock dock_{timeline_, accessibility_, workspace_, dockPreferences_, screens_};
    // Takes a reference to dock_ and so has to follow it.
    SimulatedProcessRunner processRunner_{dock_};
};

}  // namespace rivurazi::sim
