#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/simulated/simulated_accessibility.h"
#include "backends/simulated/simulated_preferences_domain.h"
#include "backends/simulated/simulated_screens.h"
#include "backends/simulated/simulated_workspace.h"
#include "backends/simulated/virtual_timeline.h"
#include "platform/accessibility_names.h"
#include "platform/clock.h"
#include "platform/signal.h"

namespace rivurazi::sim {

// One tile of the simulated Dock. `frame` and `image` are used only by a recorded tree.
struct SimulatedDockTile {
    std::string subrole = ax::kApplicationDockItem;
    std::optional<std::string> bundleIdentifier;
    std::string name;
    std::optional<Url> url;
    bool running = false;
    std::optional<Rect> frame;
    std::optional<Rect> image;
    // Shown only while its application runs (not kept in the Dock).
    bool transient = false;
};

// The Dock process of the simulated Mac, seen by the program only through accessibility, the
// workspace and the Dock's preferences. Its geometry is either laid out by itself from the
// preferences and the primary screen, or recorded and used exactly as given. Its own delayed
// events run on the external lane; what reaches the program goes through the main loop.
class SimulatedDock {
  public:
    SimulatedDock(VirtualTimeline& timeline, SimulatedAccessibility& accessibility,
                  SimulatedWorkspace& workspace, SimulatedPreferencesDomain& preferences,
                  SimulatedScreens& screens);
    SimulatedDock(const SimulatedDock&) = delete;
    SimulatedDock& operator=(const SimulatedDock&) = delete;
    ~SimulatedDock();

    // Replaces the whole Dock without any notification. With `recordedList` the tree is recorded.
    void configure(std::vector<SimulatedDockTile> tiles, std::optional<Rect> recordedList, bool running,
                   std::optional<ProcessId> pid = std::nullopt);

    bool isRunning() const { return process_.has_value(); }
    std::optional<ProcessId> pid() const;
    // A new Dock process starts now; its list fills after the list-fill delay.
    void start(bool notify = true);
    // The process ends and no new one follows.
    void stop(bool notify = true);
    // What "killall Dock" does: the process ends now and the system starts a new one later.
    void restart();
    void setRelaunchDelay(Duration d) { relaunchDelay_ = d; }
    void setListFillDelay(Duration d) { listFillDelay_ = d; }
    // Without workspace notifications the restart is seen only through the process list.
    void setRestartNotifiesWorkspace(bool notifies) { restartNotifies_ = notifies; }
    // While set, launches and quits of applications leave the tiles alone (setting up a scenario).
    void setFollowsApplications(bool follows) { followsApplications_ = follows; }
    // The pid the next Dock process gets.
    void setNextPid(ProcessId pid) { nextPid_ = pid; }
    // Runs as each new Dock process starts, before it reads its preferences.
    void setWillStart(std::function<void()> hook) { willStart_ = std::move(hook); }

    void addTile(SimulatedDockTile tile, std::optional<std::size_t> index = std::nullopt);
    void removeTile(std::size_t index);
    void moveTile(std::size_t from, std::size_t to);
    // As the system settings do: write the preference, then the Dock lays itself out again.
    void setOrientation(const std::string& orientation);
    void setTileSize(double tileSize);
    // Lays out again from the preferences and screens as they are now.
    void relayout();
    // Where the Dock sits, in accessibility space: at the edge of this area, as the Mac's Dock
    // sits at the screen's edge. A desktop's own panels make it smaller than the primary screen;
    // none means the whole primary screen. A recorded tree moves with the area's edge.
    void setArea(std::optional<Rect> area);

    bool isRecorded() const { return recordedList_.has_value(); }
    std::size_t tileCount() const { return tiles_.size(); }
    const SimulatedDockTile& tile(std::size_t index) const { return tiles_.at(index).tileModel; }
    std::optional<Rect> listFrame() const;
    std::optional<Rect> tileFrame(std::size_t index) const { return tiles_.at(index).frame; }
    std::optional<Rect> imageFrame(std::size_t index) const { return tiles_.at(index).imageFrame; }
    // What the running process read at its start ("show-process-indicators", true when unset).
    bool showsProcessIndicators() const { return showsIndicators_; }
    int launchCount() const { return launches_; }

    // Elements of the running process (null while the Dock does not run).
    AccessibilityElement applicationElement() const;
    AccessibilityElement listElement() const;
    AccessibilityElement tileElement(std::size_t index) const;
    AccessibilityElement imageElement(std::size_t index) const;
    // Fault injection on an element of the running process; nothing restores the real answer.
    void overrideAttribute(const AccessibilityElement& element, const std::string& attribute,
                           std::optional<AttributeRead> answer);

  private:
    struct TileState {
        SimulatedDockTile tileModel;
        SimulatedNodePtr node;
        SimulatedNodePtr image;
        std::optional<Rect> frame;
        std::optional<Rect> imageFrame;
    };
    struct Process {
        std::shared_ptr<SimulatedRunningApplication> app;
        std::shared_ptr<SimulatedProcessLife> life;
        SimulatedNodePtr application;
        SimulatedNodePtr list;
        bool listFilled = true;
    };

    SimulatedNodePtr makeNode(const std::string& label) const;
    void makeTileNodes(TileState& tile) const;
    void layOut();
    void writeAttributes();
    void writeTile(TileState& tile);
    void changed(std::initializer_list<const char*> notifications);
    void applicationRunningChanged(const std::string& bundleIdentifier, bool running);
    std::size_t transientInsertIndex() const;
    double preferredTileSize() const;
    std::string preferredOrientation() const;
    Rect primaryScreen() const;
    Point recordedOffset() const;
    void readIndicatorPreference();

    VirtualTimeline& timeline_;
    SimulatedAccessibility& accessibility_;
    SimulatedWorkspace& workspace_;
    SimulatedPreferencesDomain& preferences_;
    SimulatedScreens& screens_;
    Subscription runningObserver_;

    std::vector<TileState> tiles_;
    std::optional<Rect> recordedList_;
    Rect laidOutList_;
    std::optional<Rect> area_;
    Point recordedOffset_;
    std::optional<Process> process_;
    std::optional<ProcessId> nextPid_;
    Duration relaunchDelay_ = seconds(1.0);
    Duration listFillDelay_ = seconds(0.5);
    bool restartNotifies_ = true;
    bool followsApplications_ = true;
    bool showsIndicators_ = true;
    int launches_ = 0;
    std::function<void()> willStart_;
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);  // cancels pending events of old processes
};

}  // namespace rivurazi::sim
