#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/main_loop.h"
#include "platform/running_application.h"
#include "platform/workspace.h"
#include "settings/per_app_colors.h"
#include "settings/settings_observer.h"

namespace rivurazi {
class AppSettings;
}

namespace rivurazi::ui {

// Texts of the per-app colours editor.
namespace per_app_texts {
inline constexpr const char* kOverrides = "Overrides";
inline constexpr const char* kEmptyHint =
    "No per-app colors yet. Add a running app or enter a bundle ID below.";
inline constexpr const char* kAdd = "Add";
inline constexpr const char* kChooseRunningApp = "Choose running app…";
inline constexpr const char* kBundleIdPlaceholder = "Bundle ID (e.g. com.apple.Safari)";
inline constexpr const char* kBundleIdAccessibleName = "Bundle ID";
inline constexpr const char* kRemove = "Remove";
inline constexpr const char* kDone = "Done";
}  // namespace per_app_texts

// One application offered by the "Choose running app…" menu; its bundle identifier names it.
struct RunningAppChoice {
    std::string bundleIdentifier;
    std::string localizedName;
    std::optional<AppIcon> icon;  // none: the "app" symbol
    friend bool operator==(const RunningAppChoice&, const RunningAppChoice&) = default;
};

// One override as stored: bundle identifier and colour text.
struct PerAppOverride {
    std::string bundleIdentifier;
    std::string colorText;
    friend bool operator==(const PerAppOverride&, const PerAppOverride&) = default;
};

// One row of the overrides list, as shown.
struct PerAppColorEntry {
    std::string bundleIdentifier;
    std::string colorText;  // as stored
    Color color;            // white when the text does not parse
    std::string displayName;
    std::optional<AppIcon> icon;  // none: the "app" symbol
};

// The per-app colours editor's rules. It keeps no copy of the map: every answer reads the store,
// and every change writes the whole map at once. `onChange` runs on a later turn after any
// announcement of the store. Only the order of the identifiers is kept between reads, so a change
// of a big map costs a walk over it, not a sort.
class PerAppColorsEditorModel {
  public:
    // Negative, zero or positive as a sorts before, with or after b, ignoring letter case.
    using Compare = std::function<int(const std::string& a, const std::string& b)>;

    // `compare` orders bundle identifiers and names; without one, a case-insensitive comparison
    // of the texts.
    PerAppColorsEditorModel(AppSettings& settings, const Workspace& workspace, MainLoop& mainLoop,
                            std::function<void()> onChange, Compare compare = {});

    // Sorted by bundle identifier; identifiers equal but for letter case in the map's order.
    [[nodiscard]] std::vector<PerAppOverride> overrides() const;
    // An override with its parsed colour and the app's name and icon as the workspace has them now.
    [[nodiscard]] PerAppColorEntry entry(const PerAppOverride& stored) const;
    // Regular running applications with a bundle identifier not in the map yet, sorted by name.
    [[nodiscard]] std::vector<RunningAppChoice> runningAppChoices() const;

    // Adds `bundleIdentifier` with the default dot colour's text exactly as stored; nothing when
    // it is present already.
    void addOverride(const std::string& bundleIdentifier);
    // The Add button: adds the field's text trimmed, unless that is empty, and answers what the
    // field holds afterwards (empty after an add, untouched otherwise).
    [[nodiscard]] std::string addManual(const std::string& field);
    void setColor(const std::string& bundleIdentifier, const Color& color);
    void remove(const std::string& bundleIdentifier);

    [[nodiscard]] std::string appDisplayName(const std::string& bundleIdentifier) const;
    [[nodiscard]] std::optional<AppIcon> appIcon(const std::string& bundleIdentifier) const;

    [[nodiscard]] static int caseInsensitiveCompare(const std::string& a, const std::string& b);

  private:
    // The identifiers of the last map read in the map's own order, and their places in `keys`
    // in the order shown.
    struct Order {
        std::vector<std::string> keys;
        std::vector<std::size_t> shown;
    };

    [[nodiscard]] RunningApplicationRef firstRunning(const std::string& bundleIdentifier) const;
    [[nodiscard]] bool before(const std::string& a, const std::string& b) const;
    void reorder(const PerAppColors& map) const;

    AppSettings& settings_;
    const Workspace& workspace_;
    std::function<void()> onChange_;
    Compare compare_;
    mutable Order order_;
    SettingsObserver observer_;
};

}  // namespace rivurazi::ui
