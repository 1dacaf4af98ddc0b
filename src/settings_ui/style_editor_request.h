#pragma once

#include <utility>

#include "settings/dock_style.h"

namespace rivurazi::ui {

// What the style editor sheet is opened for: a new style started from another, or an existing
// style to edit.
struct StyleEditorRequest {
    enum class Kind { newStyle, edit };

    Kind kind = Kind::newStyle;
    // The style to start from (new) or the style to edit.
    DockStyle style;

    [[nodiscard]] static StyleEditorRequest makeNew(DockStyle from) {
        return {Kind::newStyle, std::move(from)};
    }
    [[nodiscard]] static StyleEditorRequest makeEdit(DockStyle style) {
        return {Kind::edit, std::move(style)};
    }

    friend bool operator==(const StyleEditorRequest&, const StyleEditorRequest&) = default;
};

}  // namespace rivurazi::ui
