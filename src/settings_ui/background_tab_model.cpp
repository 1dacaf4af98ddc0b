/*
 * Turns the stored settings into a state for the tab to draw, and the tab's choices into writes to
 * the settings. state() computes everything afresh, and the writing methods return no result: the
 * observer calls the changed callback on a later turn, and the view then asks for state() again.
 * The only thing remembered here is the open editor's request.
 */
#include "settings_ui/background_tab_model.h"

#include "settings/app_settings.h"

namespace rivurazi::ui {

namespace texts = background_texts;

BackgroundTabModel::BackgroundTabModel(AppSettings& settings, MainLoop& mainLoop,
                                       std::function<void()> changed)
    : settings_(settings), observer_(settings, mainLoop, std::move(changed)) {}

BackgroundTabState BackgroundTabModel::state() const {
    const bool enabled = settings_.enabled();
    const std::vector<DockStyle> custom = settings_.customStyles();
    // Looked up in the list just read, so the tiles and the selection agree.
    const DockStyle selected = settings_.selectedStyle(custom);

    BackgroundTabState state;
    state.tiles.push_back(
        {StyleTileItem::Kind::off, texts::kOff, std::nullopt, !enabled, std::nullopt, false});
    auto addStyle = [&](const DockStyle& style, bool isCustom) {
        // While the Dock style is off no style tile is marked, only the "off" tile, though the
        // stored selection remains.
        state.tiles.push_back({StyleTileItem::Kind::style, style.name, styles::fillOf(style),
                               enabled && style.id == selected.id, style, isCustom});
    };
    for (const DockStyle& style : styles::builtIn()) addStyle(style, false);
    for (const DockStyle& style : custom) addStyle(style, true);
    if (custom.size() <= kMaxCustomStylesForNew)
        state.tiles.push_back(
            {StyleTileItem::Kind::add, texts::kNew, std::nullopt, false, std::nullopt, false});

    const auto& draft = settings_.editingDraft();
    // A draft being edited takes the preview over from the saved selection.
    state.previewFill = styles::fillOf(draft ? *draft : selected);
    state.previewEnabled = enabled;

    const bool builtIn = styles::isBuiltIn(selected.id);
    state.choiceName = enabled ? selected.name : texts::kOff;
    state.hint = !enabled ? texts::kOffHint : builtIn ? texts::kBuiltInHint : texts::kCustomHint;
    state.canEditStyle = enabled && !builtIn;
    return state;
}

void BackgroundTabModel::turnOff() {
    settings_.setEnabled(false);
}

void BackgroundTabModel::select(const Uuid& id) {
    // The style goes first, so the setting is not switched on with the previous choice.
    settings_.selectStyle(id);
    settings_.setEnabled(true);
}

void BackgroundTabModel::deleteStyle(const Uuid& id) {
    settings_.deleteStyle(id);
}

StyleEditorRequest BackgroundTabModel::newStyleRequest() const {
    // The current selection is the starting point, even while the setting is off.
    return StyleEditorRequest::makeNew(settings_.selectedStyle());
}

std::optional<StyleEditorRequest> BackgroundTabModel::editSelectedRequest() const {
    if (!settings_.enabled()) return std::nullopt;
    DockStyle selected = settings_.selectedStyle();
    if (styles::isBuiltIn(selected.id)) return std::nullopt;
    return StyleEditorRequest::makeEdit(std::move(selected));
}

bool BackgroundTabModel::openEditor(StyleEditorRequest request) {
    // One editor at a time: a second request is refused and the first kept.
    if (editor_) return false;
    editor_ = std::move(request);
    return true;
}

}  // namespace rivurazi::ui
