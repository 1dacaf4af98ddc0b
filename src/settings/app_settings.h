#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/platform.h"
#include "platform/signal.h"
#include "settings/dock_style.h"
#include "settings/per_app_colors.h"
#include "settings/setting_keys.h"

namespace rivurazi {

struct SettingRow;

inline constexpr const char* kApplePrefsChangedNotification = "ApplePrefsChangedNotification";

// The application's settings. Keeps no copy of any value: every read goes to the defaults
// domain. Every write fires `changeSignal` first and stores the value second, so listeners must
// read on a later main-loop turn.
class AppSettings : public std::enable_shared_from_this<AppSettings> {
  public:
    using PerAppColors = rivurazi::PerAppColors;

    // What the store tells its owner besides the change signal; the owner turns these into
    // refresh requests.
    struct Hooks {
        // An outside change was synchronised and announced.
        std::function<void()> heardOutsideChange;
        // `hideAppleIndicators` was stored.
        std::function<void()> storedHideAppleIndicators;
    };

    // Registers the defaults, migrates legacy settings and installs the outside-change observers.
    static std::shared_ptr<AppSettings> make(Platform& platform, Hooks hooks = {});

    Signal<>& changeSignal() { return changeSignal_; }

    bool enabled() const;
    void setEnabled(bool v);
    bool showMenuBarIcon() const;
    void setShowMenuBarIcon(bool v);
    bool indicatorsEnabled() const;
    void setIndicatorsEnabled(bool v);
    bool indicatorGlow() const;
    void setIndicatorGlow(bool v);
    bool hideAppleIndicators() const;
    // Calls `storedHideAppleIndicators` after the value is stored.
    void setHideAppleIndicators(bool v);

    double indicatorSize() const;
    void setIndicatorSize(double v);
    double indicatorDistanceToIcon() const;
    void setIndicatorDistanceToIcon(double v);
    IndicatorShape indicatorShape() const;
    void setIndicatorShape(IndicatorShape shape);

    Color indicatorColor() const;
    // The colour text exactly as stored (any case), or the default's text when it is not text.
    std::string indicatorColorText() const;
    void setIndicatorColor(const Color& color);
    PerAppColors perAppColors() const;
    // The same without a copy: a map of thousands is decoded once per stored value, not per read.
    std::shared_ptr<const PerAppColors> sharedPerAppColors() const;
    void setPerAppColors(PerAppColors colors);
    Color indicatorColorFor(const std::optional<std::string>& bundleIdentifier) const;

    const std::optional<DockStyle>& editingDraft() const { return editingDraft_; }
    void setEditingDraft(std::optional<DockStyle> draft);

    // Styles.
    std::vector<DockStyle> customStyles() const;
    // False (and nothing signalled or stored) when a style holds a number that is not finite.
    bool setCustomStyles(const std::vector<DockStyle>& list);
    DockStyle selectedStyle() const;
    // The same, found among `custom` as read just before (it saves decoding the list twice).
    DockStyle selectedStyle(const std::vector<DockStyle>& custom) const;
    void saveAndSelect(const DockStyle& style);
    void deleteStyle(const Uuid& id);
    void selectStyle(const Uuid& id);

  private:
    AppSettings(Platform& platform, Hooks hooks);
    void registerDefaults();
    void migrateLegacySettings();
    std::optional<DockStyle> legacyCandidate() const;
    void installObservers();
    void reactToOutsideChange();
    // The stored value, or the row's default when it is absent or of another type.
    bool readBool(const SettingRow& row) const;
    // The same for a finite number, clamped to the row's range.
    double readClampedNumber(const SettingRow& row) const;
    void writeClampedNumber(const SettingRow& row, double v);
    std::optional<Uuid> selectedStyleID() const;
    // Fires the change signal, then stores.
    void writeValue(const char* key, const Value& value);
    // Keeps a stored value that does not decode under `backupKey` before a write replaces it.
    void preserveUnreadable(const char* key, const char* backupKey, bool (*decodes)(const Bytes&));

    Platform& platform_;
    UserDefaults& defaults_;
    // The per-app colours last decoded, with the bytes they came from: a read whose stored bytes
    // are these uses them, so the cache cannot outlive a change.
    struct DecodedPerAppColors {
        Bytes bytes;
        std::shared_ptr<const PerAppColors> colors;
        bool readable = false;
    };
    mutable DecodedPerAppColors decodedPerAppColors_;
    Hooks hooks_;
    Logger log_;
    Subscription externalDefaultsObserver_;
    Subscription distributedPrefsObserver_;
    Subscription darwinObserver_;
    std::optional<DockStyle> editingDraft_;
    Signal<> changeSignal_;
    // While the store itself writes to the defaults, whose change notification it then ignores.
    bool storing_ = false;
};

}  // namespace rivurazi
