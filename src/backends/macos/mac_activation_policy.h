#pragma once
// Objective-C++ only: the program's words for AppKit's activation policies, one mapping for the
// application object and for every running application.

#import <AppKit/AppKit.h>

#include "platform/application.h"

namespace rivurazi::macos {

inline ActivationPolicy activationPolicyOf(NSApplicationActivationPolicy policy) {
    switch (policy) {
        case NSApplicationActivationPolicyRegular:
            return ActivationPolicy::regular;
        case NSApplicationActivationPolicyAccessory:
            return ActivationPolicy::accessory;
        default:
            return ActivationPolicy::prohibited;
    }
}

}  // namespace rivurazi::macos
