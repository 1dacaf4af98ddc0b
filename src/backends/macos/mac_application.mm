#include "backends/macos/mac_application.h"

#import <AppKit/AppKit.h>

#include "backends/macos/mac_activation_policy.h"

// Receives the reopen Apple event ('aevt'/'rapp') and hands it to the program.
@interface RivuraziReopenTarget : NSObject
@property(nonatomic) std::function<void()>* handler;
- (void)handleReopen:(NSAppleEventDescriptor*)event withReplyEvent:(NSAppleEventDescriptor*)reply;
@end

@implementation RivuraziReopenTarget
- (void)handleReopen:(NSAppleEventDescriptor*)event withReplyEvent:(NSAppleEventDescriptor*)reply {
    (void)event;
    (void)reply;
    if (self.handler && *self.handler) (*self.handler)();
}
@end

namespace rivurazi::macos {

struct MacApplication::Reopen {
    std::function<void()> handler;
    RivuraziReopenTarget* target = [[RivuraziReopenTarget alloc] init];
    bool installed = false;
};

MacApplication::MacApplication(MainLoop& mainLoop)
    : terminating_(mainLoop), reopen_(std::make_unique<Reopen>()) {
    reopen_->target.handler = &reopen_->handler;
}

MacApplication::~MacApplication() {
    if (reopen_->installed)
        [[NSAppleEventManager sharedAppleEventManager] removeEventHandlerForEventClass:kCoreEventClass
                                                                            andEventID:kAEReopenApplication];
    reopen_->target.handler = nullptr;
}

ActivationPolicy MacApplication::activationPolicy() const {
    return activationPolicyOf(NSApp.activationPolicy);
}

void MacApplication::setActivationPolicy(ActivationPolicy policy) {
    switch (policy) {
        case ActivationPolicy::regular:
            [NSApp setActivationPolicy:NSApplicationActivationPolicyRegular];
            break;
        case ActivationPolicy::accessory:
            [NSApp setActivationPolicy:NSApplicationActivationPolicyAccessory];
            break;
        case ActivationPolicy::prohibited:
            [NSApp setActivationPolicy:NSApplicationActivationPolicyProhibited];
            break;
    }
}

void MacApplication::activate(bool ignoringOtherApps) {
    if (@available(macOS 14.0, *)) {
        // From macOS 14 an application asks to be activated and the system decides.
        (void)ignoringOtherApps;
        [NSApp activate];
    } else {
        [NSApp activateIgnoringOtherApps:ignoringOtherApps ? YES : NO];
    }
}

void MacApplication::setReopenHandler(std::function<void()> handler) {
    reopen_->handler = std::move(handler);
    if (reopen_->installed) return;
    // Installed once launching has finished, so that it replaces NSApplication's own handler.
    [[NSAppleEventManager sharedAppleEventManager] setEventHandler:reopen_->target
                                                       andSelector:@selector(handleReopen:withReplyEvent:)
                                                     forEventClass:kCoreEventClass
                                                        andEventID:kAEReopenApplication];
    reopen_->installed = true;
}

}  // namespace rivurazi::macos
