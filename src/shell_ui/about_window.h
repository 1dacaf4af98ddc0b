#pragma once

#include "platform/bundle_info.h"
#include "shell_ui/about_view.h"
#include "widgets/window_host.h"

namespace rivurazi::ui {

// The About window: content 320 × 360 on the window background colour, an empty title and only
// the close button, not resizable, dragged by its background. It holds the About view, made with
// the bundle's version and the build's configuration.
class AboutWindow : public widgets::HostedWindow {
  public:
    static constexpr Size kContentSize{320, 360};
    static constexpr const char* kWindowName = "aboutWindow";

    AboutWindow(std::unique_ptr<widgets::WindowHost> host, AboutView::Services services,
                const BundleInfo& bundle);
};

}  // namespace rivurazi::ui
