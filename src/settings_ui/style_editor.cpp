#include "settings_ui/style_editor.h"

namespace rivurazi::ui {

// Nothing to show yet: the sheet closes at once.
void presentStyleEditor(QWidget&, AppServices&, const StyleEditorRequest&, std::function<void()> onClosed) {
    if (onClosed) onClosed();
}

}  // namespace rivurazi::ui
