#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dock/dock_geometry.h"
#include "dock/dock_layout_fingerprint.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/signal.h"

namespace rivurazi {

class AppSettings;

// Owns the one Dock reader and tells the keep-alive poll whether anything the overlays show
// has changed.
class DockLayoutService : public std::enable_shared_from_this<DockLayoutService> {
  public:
    // The settings store is asked for only when first needed, so making the service does not
    // make the store.
    using SettingsProvider = std::function<std::shared_ptr<AppSettings>()>;

    static std::shared_ptr<DockLayoutService> make(Platform& platform, SettingsProvider settings,
                                                   Logger coordinatorLog);
    static std::shared_ptr<DockLayoutService> make(Platform& platform, SettingsProvider settings,
                                                   Logger coordinatorLog, DockGeometry::Sources sources);

    // Each coordinate doubled and rounded, so the key has half-point resolution.
    static std::string makePlateKey(const Rect& rect);
    static std::string makeSettingsKey(AppSettings& settings);
    DockLayoutFingerprint makeFingerprint(const DockLayout& layout, AppSettings& settings) const;

    // True when the overlays should refresh: settings key or fingerprint changed, or the Dock
    // cannot be read. Reads only what the fingerprint needs.
    bool keepAliveCheck();

    // One refresh, until the handle goes: every read of the Dock inside it shares one read, which
    // is forgotten at the end, or at once when the Dock must be found afresh.
    [[nodiscard]] Subscription beginRefresh();
    // The Dock's layout for the overlays. A layout read here has been applied by the time the next
    // keep-alive check runs, so that check does not count it as a change.
    std::optional<DockLayout> readLayout();

    DockGeometry& geometry() { return geometry_; }
    void clearLastKeepAliveFingerprint() { lastKeepAliveFingerprint_.reset(); }

  private:
    DockLayoutService(Platform& platform, SettingsProvider settings, Logger log,
                      DockGeometry::Sources sources);
    void observeInvalidation();
    // What the current refresh read, if it still stands.
    const std::optional<DockLayout>* sharedRead(DockGeometry::Detail needed) const;
    std::optional<DockLayout> read(DockGeometry::Detail detail);

    Platform& platform_;
    SettingsProvider settings_;
    Logger log_;
    Workspace& workspace_;
    DockGeometry geometry_;
    std::optional<DockLayoutFingerprint> lastKeepAliveFingerprint_;
    std::optional<std::string> lastSettingsKey_;
    Subscription invalidateObserver_;

    struct SharedRead {
        std::optional<DockLayout> layout;
        DockGeometry::Detail detail;
        std::uint64_t generation;
        // The Dock process the read found: within one refresh the running applications are
        // those the read saw, so the fingerprints need not ask again.
        ProcessId dockPID;
    };
    int refreshDepth_ = 0;
    std::optional<SharedRead> shared_;
};

}  // namespace rivurazi
