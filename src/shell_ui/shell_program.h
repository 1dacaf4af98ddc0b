#pragma once

#include <memory>

#include "app/app_delegate.h"
#include "app/app_services.h"
#include "shell_ui/shell_views.h"
#include "widgets/window_host.h"

namespace rivurazi::ui {

// The program's objects as every Qt program of it makes them: the composition root, the views'
// wiring and the application delegate, which hears the settings window's closing. Not launched:
// the caller posts `applicationDidFinishLaunching` when its loop runs.
class ShellProgram {
  public:
    ShellProgram(Platform& platform, widgets::WindowHostFactory makeWindow);
    ShellProgram(const ShellProgram&) = delete;
    ShellProgram& operator=(const ShellProgram&) = delete;

    [[nodiscard]] AppServices& services() { return services_; }
    [[nodiscard]] ShellViews& views() { return views_; }
    [[nodiscard]] const std::shared_ptr<AppDelegate>& delegate() const { return delegate_; }

  private:
    // In this order: the delegate goes first, the services last.
    AppServices services_;
    ShellViews views_;
    std::shared_ptr<AppDelegate> delegate_;
};

}  // namespace rivurazi::ui
