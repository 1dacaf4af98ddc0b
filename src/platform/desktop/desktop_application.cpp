#include "platform/desktop/desktop_application.h"

#include <QApplication>
#include <QWidget>

namespace rivurazi::desktop {

std::vector<QWidget*> DesktopApplication::applicationWindows() {
    std::vector<QWidget*> out;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const auto type = w->windowType();
        if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) continue;
        if (type == Qt::Window || type == Qt::Tool || type == Qt::Dialog) out.push_back(w);
    }
    return out;
}

void DesktopApplication::applyPolicy(QWidget& window, ActivationPolicy policy) {
    // Dialogs belong to their parent and keep their type either way.
    const auto type = window.windowType();
    if (type != Qt::Window && type != Qt::Tool) return;
    const Qt::WindowType wanted = policy == ActivationPolicy::regular ? Qt::Window : Qt::Tool;
    if (type == wanted) return;
    const bool visible = window.isVisible();
    window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | wanted);
    // Changing the flags hides the window.
    if (visible) window.show();
}

void DesktopApplication::setActivationPolicy(ActivationPolicy policy) {
    policy_ = policy;
    for (QWidget* w : applicationWindows()) applyPolicy(*w, policy);
}

void DesktopApplication::activate(bool) {
    // The window system decides whether focus may move; asking for it is all an app can do.
    for (QWidget* w : applicationWindows()) {
        if (!w->isVisible()) continue;
        w->raise();
        w->activateWindow();
    }
}

void DesktopApplication::terminate() {
    if (terminating_) return;
    terminating_ = true;
    mainLoop_.post([this] {
        if (terminateHandler_) terminateHandler_();
        mainLoop_.quit();
    });
}

}  // namespace rivurazi::desktop
