#pragma once

#include <QString>

#include "build_config.h"
#include "platform/bundle_info.h"
#include "widgets/window_host.h"

namespace rivurazi::ui {

// "Version 1.0 (1)": the bundle's version and build, "1.0" and "1" when missing.
[[nodiscard]] QString aboutVersionText(const BundleInfo& bundle);

// The About window: content 320 × 360 on the window background colour, an empty title and only
// the close button, not resizable, dragged by its background. Until the About view is set it
// shows the program's name and version.
class AboutWindow : public widgets::HostedWindow {
  public:
    static constexpr Size kContentSize{320, 360};
    static constexpr const char* kAppName = build::kProductName;

    AboutWindow(std::unique_ptr<widgets::WindowHost> host, const BundleInfo& bundle);

    // Puts the About view in place of the placeholder; the window owns it.
    void setAboutView(QWidget* view);

  private:
    QWidget* makePlaceholder(const BundleInfo& bundle);

    QWidget* view_ = nullptr;
};

}  // namespace rivurazi::ui
