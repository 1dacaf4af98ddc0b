/*
 * Reduces a read of the Dock and the settings to strings that can be compared, and uses them to
 * decide whether the overlays need a refresh. Reads go through read(), which keeps its result in
 * shared_ while refreshDepth_ is above zero, so callers inside one refresh get the same layout. A
 * kept read counts only under the geometry generation it was stored with. readLayout() and
 * keepAliveCheck() both store lastKeepAliveFingerprint_, which is how a refresh stops the next
 * check from reporting what it has already applied.
 */
#include "dock/dock_layout_service.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "dock/dock_notifications.h"
#include "settings/app_settings.h"

namespace rivurazi {

namespace {

// Locale-independent "%.2f": the desktop toolkit may switch the C locale to the user's.
std::string twoDecimals(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    // A number too long for the buffer, such as 1e70 with its 71 digits, makes to_chars fail and
    // goes into the key as "nan".
    if (ec != std::errc()) return "nan";
    return std::string(buf, end);
}

std::string halfPointUnits(double v) {
    double doubled = std::round(v * 2);  // std::round rounds halves away from zero
    if (std::isnan(doubled)) return "nan";
    if (std::isinf(doubled)) return doubled > 0 ? "inf" : "-inf";
    // Room for the largest finite double, which has 309 digits before the point, and a sign.
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, doubled, std::chars_format::fixed, 0);
    if (ec != std::errc()) return "nan";
    std::string out(buf, end);
    // -0.2 doubles to -0.4 and rounds to negative zero; without this a tiny move across zero would
    // change the key.
    return out == "-0" ? "0" : out;
}

const char* flag(bool v) {
    return v ? "1" : "0";
}

}  // namespace

std::shared_ptr<DockLayoutService> DockLayoutService::make(Platform& platform, SettingsProvider settings,
                                                           Logger coordinatorLog) {
    return make(platform, std::move(settings), std::move(coordinatorLog),
                DockGeometry::Sources::of(platform));
}

std::shared_ptr<DockLayoutService> DockLayoutService::make(Platform& platform, SettingsProvider settings,
                                                           Logger coordinatorLog,
                                                           DockGeometry::Sources sources) {
    // observeInvalidation() needs weak_from_this(), which works only once a shared_ptr owns the
    // object, so it cannot run in the constructor. The constructor is private, hence plain new and
    // not make_shared.
    std::shared_ptr<DockLayoutService> service(
        new DockLayoutService(platform, std::move(settings), std::move(coordinatorLog), sources));
    service->observeInvalidation();
    return service;
}

DockLayoutService::DockLayoutService(Platform& platform, SettingsProvider settings, Logger log,
                                     DockGeometry::Sources sources)
    : platform_(platform),
      settings_(std::move(settings)),
      log_(std::move(log)),
      workspace_(sources.workspace),
      geometry_(sources) {}

void DockLayoutService::observeInvalidation() {
    std::weak_ptr<DockLayoutService> weak = weak_from_this();
    invalidateObserver_ =
        platform_.notificationCenter().addObserver(kDockAccessibilityNeedsRefresh, [weak](auto&) {
            auto self = weak.lock();
            if (!self) return;
            // Clearing the cache also raises the generation, so a read still held in shared_ is
            // refused from here on without being reset.
            self->geometry_.clearCache();
            self->lastKeepAliveFingerprint_.reset();
        });
}

// A rect at 10.25, 0 of size 200 by 64 gives "21,0,400,128", as 20.5 rounds up to 21.
std::string DockLayoutService::makePlateKey(const Rect& rect) {
    return halfPointUnits(rect.minX()) + "," + halfPointUnits(rect.minY()) + "," +
           halfPointUnits(rect.width) + "," + halfPointUnits(rect.height);
}

std::string DockLayoutService::makeSettingsKey(AppSettings& settings) {
    const auto& draft = settings.editingDraft();
    std::string key;
    key += flag(settings.enabled());
    key += "|";
    key += flag(settings.indicatorsEnabled());
    key += "|" + twoDecimals(settings.indicatorDistanceToIcon());
    key += "|" + twoDecimals(settings.indicatorSize());
    key += "|" + std::string(caseName(settings.indicatorShape()));
    key += "|" + settings.indicatorColorText();
    key += "|";
    key += flag(settings.indicatorGlow());
    key += "|" + settings.selectedStyle().id.text();
    // The dash stands for no draft, so opening or closing a draft changes the key.
    key += "|" + (draft ? draft->id.text() : std::string("-"));
    return key;
}

DockLayoutFingerprint DockLayoutService::makeFingerprint(const DockLayout& layout,
                                                         AppSettings& settings) const {
    DockLayoutFingerprint fp;
    // Inside a refresh whose read still stands, the process found by that read is used; otherwise
    // the workspace is asked. Either way 0 means that no Dock was found.
    if (refreshDepth_ > 0 && shared_ && shared_->generation == geometry_.generation()) {
        fp.dockPID = shared_->dockPID;
    } else {
        auto docks = workspace_.runningApplications(kDockBundleIdentifier);
        fp.dockPID = docks.empty() ? 0 : docks.front()->processIdentifier();
    }
    fp.plateKey = makePlateKey(layout.plate);
    fp.orientation = layout.orientation;
    for (auto& item : layout.items)
        if (item.isRunning && item.bundleIdentifier) fp.runningBundleIDs.push_back(*item.bundleIdentifier);
    // Sorting takes tile order out of the comparison: running tiles b, a and a, b give equal
    // lists.
    std::sort(fp.runningBundleIDs.begin(), fp.runningBundleIDs.end());
    fp.settingsKey = makeSettingsKey(settings);
    return fp;
}

// Refreshes may nest: a keep-alive tick holds one handle while the refresh it requests takes
// another. The depth then goes 1, 2, 1, 0, and the shared read is dropped at 0, not when the inner
// handle goes.
Subscription DockLayoutService::beginRefresh() {
    ++refreshDepth_;
    std::weak_ptr<DockLayoutService> weak = weak_from_this();
    return Subscription([weak] {
        auto self = weak.lock();
        if (!self) return;
        // Nothing of one refresh's read is used by the next.
        if (--self->refreshDepth_ == 0) self->shared_.reset();
    });
}

// Null means that the Dock must be read again; a pointer to an empty optional means that it was
// read and found unreadable. A full read also answers a request without icons, but not the other
// way round. The pointer leads into shared_, so copy the layout before shared_ can change.
const std::optional<DockLayout>* DockLayoutService::sharedRead(DockGeometry::Detail needed) const {
    if (refreshDepth_ == 0 || !shared_ || shared_->generation != geometry_.generation()) return nullptr;
    // A Dock that could not be read gives up at the same step whatever the detail.
    if (needed == DockGeometry::Detail::full && shared_->detail != needed && shared_->layout) return nullptr;
    return &shared_->layout;
}

std::optional<DockLayout> DockLayoutService::read(DockGeometry::Detail detail) {
    if (auto shared = sharedRead(detail)) return *shared;
    auto layout = geometry_.readLayout(detail);
    // Outside a refresh nothing is kept, so the next call reads the Dock again.
    if (refreshDepth_ > 0) {
        const auto& dock = geometry_.dockApp();
        shared_ = SharedRead{layout, detail, geometry_.generation(), dock ? (*dock)->processIdentifier() : 0};
    }
    return layout;
}

std::optional<DockLayout> DockLayoutService::readLayout() {
    // Must be asked before read(), which fills shared_ during a refresh and would make each read
    // look reused.
    const bool fresh = !sharedRead(DockGeometry::Detail::full);
    auto layout = read(DockGeometry::Detail::full);
    if (fresh && layout) {
        if (auto settings = settings_()) lastKeepAliveFingerprint_ = makeFingerprint(*layout, *settings);
    }
    return layout;
}

bool DockLayoutService::keepAliveCheck() {
    platform_.standardDefaults().synchronize();
    auto settings = settings_();
    if (!settings) return false;
    // With both features off the Dock is not read at all. Dropping the fingerprint makes the first
    // check after one is switched on report a change.
    if (!settings->indicatorsEnabled() && !settings->enabled()) {
        lastKeepAliveFingerprint_.reset();
        return false;
    }
    auto key = makeSettingsKey(*settings);
    // On the first check lastSettingsKey_ is empty, which counts as a changed key.
    if (lastSettingsKey_ != key) {
        lastSettingsKey_ = key;
        // A refresh that read the Dock under these settings has shown them already; only a
        // change no refresh has applied asks for one.
        if (!lastKeepAliveFingerprint_ || lastKeepAliveFingerprint_->settingsKey != key) {
            lastKeepAliveFingerprint_.reset();
            log_.log("keep-alive settings changed");
            return true;
        }
    }
    auto layout = read(DockGeometry::Detail::withoutIcons);
    // While the Dock stays unreadable, each check that gets here asks for a refresh again.
    if (!layout) {
        lastKeepAliveFingerprint_.reset();
        return true;
    }
    auto fp = makeFingerprint(*layout, *settings);
    // An empty optional never equals a fingerprint, so the first read after a reset reports a
    // change.
    if (lastKeepAliveFingerprint_ == fp) return false;
    lastKeepAliveFingerprint_ = std::move(fp);
    return true;
}

}  // namespace rivurazi
