#pragma once

#include "platform/application.h"

class QWidget;

namespace rivurazi::desktop {

// The program's own windows (settings, About) follow the application's activation policy, as an
// agent's windows do on the platform: while the program is an accessory they get no task-bar
// entry (tool windows); while it is a regular application they are ordinary windows that the
// task bar lists and the window manager raises. The policy is kept on the QApplication, so a
// window marked later starts in the right form.
class ActivationPolicyWindows {
  public:
    // Applies `policy` to every marked window; shown windows stay shown where they were.
    static void apply(ActivationPolicy policy);
    [[nodiscard]] static ActivationPolicy current();

    // Makes `window` (a top-level widget) one of the program's windows, in the current form.
    static void mark(QWidget& window);
    [[nodiscard]] static bool isMarked(const QWidget& window);
    // The window that takes the keyboard when `window` is brought forward: a sheet open on it
    // (a shown window-modal child window) blocks it, so the sheet does; else `window` itself.
    [[nodiscard]] static QWidget& keyWindowOf(QWidget& window);
};

}  // namespace rivurazi::desktop
