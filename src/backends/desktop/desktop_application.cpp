/*
 * Carries out application-wide requests on the desktop, leaving policy and the choice of windows
 * to ActivationPolicyWindows and queuing termination on the main loop.
 */
#include "backends/desktop/desktop_application.h"

#include <QApplication>
#include <QWidget>

#include "backends/desktop/shell/activation_policy_windows.h"

namespace rivurazi::desktop {

ActivationPolicy DesktopApplication::activationPolicy() const {
    return ActivationPolicyWindows::current();
}

void DesktopApplication::setActivationPolicy(ActivationPolicy policy) {
    ActivationPolicyWindows::apply(policy);
}

void DesktopApplication::activate(bool) {
    // With no QApplication, for example under a plain QCoreApplication, there are no widgets to
    // raise.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // The window system decides whether focus may move; asking for it is all a program can do.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!ActivationPolicyWindows::isMarked(*w) || !w->isVisible()) continue;
        w->raise();
        ActivationPolicyWindows::keyWindowOf(*w).activateWindow();
    }
}

void DesktopApplication::terminate() {
    // Repeated calls must not queue the handler twice.
    if (terminating_) return;
    terminating_ = true;
    // Posted so the handler runs from the loop, before quit, not inside the caller.
    mainLoop_.post([this] {
        if (terminateHandler_) terminateHandler_();
        mainLoop_.quit();
    });
}

}  // namespace rivurazi::desktop
