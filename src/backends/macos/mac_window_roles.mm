#include "backends/macos/mac_window_roles.h"

#import <AppKit/AppKit.h>

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace rivurazi::macos {

namespace {

CGWindowLevelKey levelKeyOf(WindowLevelKey key) {
    switch (key) {
        case WindowLevelKey::desktop:
            return kCGDesktopWindowLevelKey;
        case WindowLevelKey::normal:
            return kCGNormalWindowLevelKey;
        case WindowLevelKey::floating:
            return kCGFloatingWindowLevelKey;
        case WindowLevelKey::dock:
            return kCGDockWindowLevelKey;
        case WindowLevelKey::mainMenu:
            return kCGMainMenuWindowLevelKey;
        case WindowLevelKey::statusBar:
            return kCGStatusWindowLevelKey;
        case WindowLevelKey::popUpMenu:
            return kCGPopUpMenuWindowLevelKey;
        case WindowLevelKey::screenSaver:
            return kCGScreenSaverWindowLevelKey;
    }
    return kCGNormalWindowLevelKey;
}

NSWindowCollectionBehavior collectionBehaviorOf(CollectionBehavior behavior) {
    NSWindowCollectionBehavior out = NSWindowCollectionBehaviorDefault;
    if (contains(behavior, CollectionBehavior::canJoinAllSpaces))
        out |= NSWindowCollectionBehaviorCanJoinAllSpaces;
    if (contains(behavior, CollectionBehavior::moveToActiveSpace))
        out |= NSWindowCollectionBehaviorMoveToActiveSpace;
    if (contains(behavior, CollectionBehavior::stationary)) out |= NSWindowCollectionBehaviorStationary;
    if (contains(behavior, CollectionBehavior::ignoresCycle)) out |= NSWindowCollectionBehaviorIgnoresCycle;
    if (contains(behavior, CollectionBehavior::fullScreenAuxiliary))
        out |= NSWindowCollectionBehaviorFullScreenAuxiliary;
    return out;
}

void apply(QWidget& widget, const WindowConfiguration& c) {
    // winId() makes the native view if there is none yet; its window is the NSWindow.
    NSView* view = (__bridge NSView*)reinterpret_cast<void*>(widget.winId());
    NSWindow* window = view.window;
    if (!window) return;
    window.level = CGWindowLevelForKey(levelKeyOf(c.level.key)) + c.level.offset;
    window.collectionBehavior = collectionBehaviorOf(c.collectionBehavior);
    window.ignoresMouseEvents = c.ignoresMouseEvents;
    window.hasShadow = c.hasShadow;
    window.opaque = c.opaque;
    if (!c.opaque) window.backgroundColor = NSColor.clearColor;
    window.hidesOnDeactivate = c.hidesOnDeactivate;
}

// Writes the roles again whenever Qt shows the window or makes a new native window for it.
class RoleKeeper final : public QObject {
  public:
    RoleKeeper(QWidget& widget, const WindowConfiguration& configuration)
        : QObject(&widget), widget_(widget), configuration_(configuration) {
        widget.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &widget_ && (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange))
            apply(widget_, configuration_);
        return false;
    }

  private:
    QWidget& widget_;
    WindowConfiguration configuration_;
};

}  // namespace

void MacWindowRoles::keep(QWidget& window, const WindowConfiguration& configuration) {
    new RoleKeeper(window, configuration);  // owned by the widget
    apply(window, configuration);
}

}  // namespace rivurazi::macos
