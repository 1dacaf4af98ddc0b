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

namespace rivurazi {

namespace keys {
inline constexpr const char* kEnabled = "enabled";
inline constexpr const char* kShowMenuBarIcon = "showMenuBarIcon";
inline constexpr const char* kIndicatorsEnabled = "indicatorsEnabled";
inline constexpr const char* kIndicatorColorHex = "indicatorColorHex";
inline constexpr const char* kIndicatorSize = "indicatorSize";
inline constexpr const char* kIndicatorDistanceToIcon = "indicatorDistanceToIcon";
inline constexpr const char* kIndicatorShape = "indicatorShape";
inline constexpr const char* kIndicatorGlow = "indicatorGlow";
inline constexpr const char* kHideAppleIndicators = "hideAppleIndicators";
inline constexpr const char* kSelectedStyleID = "selectedStyleID";
inline constexpr const char* kCustomStyles = "customStyles";
inline constexpr const char* kIndicatorPerAppColors = "indicatorPerAppColors";
// Where undecodable bytes are kept before a write replaces them.
inline constexpr const char* kCustomStylesUnreadable = "customStylesUnreadable";
inline constexpr const char* kIndicatorPerAppColorsUnreadable = "indicatorPerAppColorsUnreadable";

// Written by earlier versions; read once by the style migration, never written or removed.
namespace legacy {
inline constexpr const char* kColorHex = "colorHex";
inline constexpr const char* kUseGradient = "useGradient";
inline constexpr const char* kGradientStartHex = "gradientStartHex";
inline constexpr const char* kGradientEndHex = "gradientEndHex";
inline constexpr const char* kGradientMidpoint = "gradientMidpoint";
inline constexpr const char* kGradientSharp = "gradientSharp";
inline constexpr const char* kGradientAlongDock = "gradientAlongDock";
inline constexpr const char* kOpacity = "opacity";
}  // namespace legacy
}  // namespace keys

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
    bool readBool(const char* key, bool fallback) const;
    double readClampedNumber(const char* key, double fallback, double low, double high) const;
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
