/*
 * Identifies a request: "new" for every new style, otherwise the style's id.
 */
#include "settings_ui/style_editor_request.h"

namespace rivurazi::ui {

std::string StyleEditorRequest::identity() const {
    return kind == Kind::newStyle ? std::string("new") : style.id.text();
}

}  // namespace rivurazi::ui
