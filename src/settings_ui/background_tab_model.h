#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/dock_style.h"
#include "settings/settings_observer.h"
#include "settings_ui/style_editor_request.h"

namespace rivurazi {
class AppSettings;
}

namespace rivurazi::ui {

namespace background_texts {
inline constexpr const char* kOff = "Off";
inline constexpr const char* kNew = "New";
inline constexpr const char* kNewStyleAccessibleName = "New style";
inline constexpr const char* kStyleHeader = "Style";
inline constexpr const char* kEditStyle = "Edit Style…";
inline constexpr const char* kEditMenuItem = "Edit…";
inline constexpr const char* kDeleteMenuItem = "Delete";
inline constexpr const char* kOffHint = "The Dock shows no background.";
inline constexpr const char* kBuiltInHint = "Built-in style. Use New to make your own.";
inline constexpr const char* kCustomHint = "Right-click a style to edit or delete it.";
}  // namespace background_texts

// One tile of the style grid.
struct StyleTileItem {
    enum class Kind { off, style, add };

    Kind kind = Kind::style;
    std::string name;
    // Absent: no background (the Off tile) or the New tile.
    std::optional<Fill> fill;
    bool isSelected = false;
    // The tile's style; only style tiles have one.
    std::optional<DockStyle> style;
    // Custom styles can be edited and deleted from their tile.
    bool isCustom = false;

    friend bool operator==(const StyleTileItem&, const StyleTileItem&) = default;
};

// Everything the Background tab shows, read from the store in one go.
struct BackgroundTabState {
    // Off, the built-in styles, the custom styles in stored order, and New while there is room.
    std::vector<StyleTileItem> tiles;
    // The draft's while the style editor has one, else the selected style's.
    Fill previewFill;
    bool previewEnabled = true;
    // The current choice's full name and the hint under it.
    std::string choiceName;
    std::string hint;
    bool canEditStyle = false;
};

// What the Background tab shows and what its tiles, menu and button do. Writes go through the
// store; the one piece of state of its own is the style editor request while a sheet is open.
class BackgroundTabModel {
  public:
    // Beyond this many custom styles there is no New tile.
    static constexpr std::size_t kMaxCustomStylesForNew = 5;

    // `changed` runs on the turn after the store changed.
    BackgroundTabModel(AppSettings& settings, MainLoop& mainLoop, std::function<void()> changed);

    [[nodiscard]] BackgroundTabState state() const;

    // The Off tile: the plate goes off and the selected style stays as it is.
    void turnOff();
    // A style tile: select it, then turn the plate on.
    void select(const Uuid& id);
    // A custom tile's Delete, without confirmation; the default style takes over a deleted
    // selection.
    void deleteStyle(const Uuid& id);

    [[nodiscard]] StyleEditorRequest newStyleRequest() const;
    // Nothing while the choice is off or built in.
    [[nodiscard]] std::optional<StyleEditorRequest> editSelectedRequest() const;

    // The open sheet's request. Opening is refused while a sheet is open.
    [[nodiscard]] const std::optional<StyleEditorRequest>& editor() const { return editor_; }
    bool openEditor(StyleEditorRequest request);
    void editorClosed() { editor_.reset(); }

  private:
    AppSettings& settings_;
    std::optional<StyleEditorRequest> editor_;
    SettingsObserver observer_;
};

}  // namespace rivurazi::ui
