#pragma once

#include <functional>

#include "settings_ui/style_editor_request.h"

class QWidget;

namespace rivurazi {
class AppServices;
}

namespace rivurazi::ui {

// Opens the style editor as a window-modal sheet on `host`'s window for `request`. `onClosed` runs
// once when the sheet has closed, whichever way it closed.
void presentStyleEditor(QWidget& host, AppServices& services, const StyleEditorRequest& request,
                        std::function<void()> onClosed);

}  // namespace rivurazi::ui
