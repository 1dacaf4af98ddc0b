#include "shell_ui/shell_program.h"

namespace rivurazi::ui {

ShellProgram::ShellProgram(Platform& platform, widgets::WindowHostFactory makeWindow)
    : services_(platform), views_(services_, platform.mainBundle(), std::move(makeWindow)) {
    // The views are made before the delegate and reach it weakly: nothing is told once it is gone.
    auto delegate = std::make_shared<std::weak_ptr<AppDelegate>>();
    delegate_ = AppDelegate::make(services_, views_.appViews([delegate](const AppWindow& window) {
        if (auto d = delegate->lock()) d->windowWillClose(window);
    }));
    *delegate = delegate_;
}

}  // namespace rivurazi::ui
