/*
 * Switches the program's marked top-level windows between ordinary and tool windows. Both the
 * policy and the marks are dynamic Qt properties, on the application and on each window, so the
 * class itself holds no state. apply() stores the policy and then converts the marked windows;
 * mark() converts a later one from the stored value.
 */
#include "backends/desktop/shell/activation_policy_windows.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include "backends/desktop/drawing/x11_window_roles.h"

namespace rivurazi::desktop {

namespace {

constexpr const char* kPolicyProperty = "rivurazi.activationPolicy";
constexpr const char* kMarkProperty = "rivurazi.appWindow";

Qt::WindowType windowTypeFor(ActivationPolicy policy) {
    return policy == ActivationPolicy::regular ? Qt::Window : Qt::Tool;
}

void applyTo(QWidget& window, ActivationPolicy policy) {
    // A tool window is not enough for every task bar on X11; the window's state says it.
    X11WindowRoles::assign(window, policy == ActivationPolicy::regular ? X11WindowRoles::Role::appWindow
                                                                       : X11WindowRoles::Role::agentWindow);
    const Qt::WindowFlags flags = window.windowFlags();
    // Only the type bits are swapped; other hints, such as staying on top, are kept.
    const Qt::WindowFlags wanted = (flags & ~Qt::WindowType_Mask) | windowTypeFor(policy);
    // Stopping here spares a window already in the right form from being hidden and shown again.
    if (flags == wanted) return;
    // Changing a window's type hides it and may forget its place; bring it back as it was.
    const bool shown = window.isVisible();
    // WA_Moved tells an explicit position; without one, the window manager stays free to choose
    // the place.
    const bool placed = window.testAttribute(Qt::WA_Moved);
    const QRect geometry = window.geometry();
    window.setWindowFlags(wanted);
    if (placed) window.setGeometry(geometry);
    if (shown) window.show();
}

}  // namespace

void ActivationPolicyWindows::apply(ActivationPolicy policy) {
    if (qApp) qApp->setProperty(kPolicyProperty, static_cast<int>(policy));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Unmarked top-level widgets, such as menus, keep their type.
        if (isMarked(*window)) applyTo(*window, policy);
    }
}

ActivationPolicy ActivationPolicyWindows::current() {
    // A process starts as an agent.
    const QVariant value = qApp ? qApp->property(kPolicyProperty) : QVariant();
    return value.isValid() ? static_cast<ActivationPolicy>(value.toInt()) : ActivationPolicy::accessory;
}

void ActivationPolicyWindows::mark(QWidget& window) {
    window.setProperty(kMarkProperty, true);
    applyTo(window, current());
}

QWidget& ActivationPolicyWindows::keyWindowOf(QWidget& window) {
    // Goes down level by level, so a sheet open on a sheet is the one returned.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->isVisible() && child->windowModality() != Qt::NonModal)
            return keyWindowOf(*child);
    }
    return window;
}

bool ActivationPolicyWindows::isMarked(const QWidget& window) {
    return window.isWindow() && window.property(kMarkProperty).toBool();
}

}  // namespace rivurazi::desktop
