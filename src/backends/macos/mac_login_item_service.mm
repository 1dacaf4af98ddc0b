#include "backends/macos/mac_login_item_service.h"

#import <Foundation/Foundation.h>
#import <ServiceManagement/ServiceManagement.h>

namespace rivurazi::macos {

namespace {

std::optional<std::string> failureOf(BOOL succeeded, NSError* error) {
    if (succeeded) return std::nullopt;
    NSString* description = error.localizedDescription;
    return std::string(description.UTF8String ? description.UTF8String : "unknown error");
}

}  // namespace

LoginItemService::Status MacLoginItemService::status() const {
    switch (SMAppService.mainAppService.status) {
        case SMAppServiceStatusEnabled:
            return Status::enabled;
        case SMAppServiceStatusRequiresApproval:
            return Status::requiresApproval;
        case SMAppServiceStatusNotFound:
            return Status::notFound;
        default:
            return Status::notRegistered;
    }
}

std::optional<std::string> MacLoginItemService::registerService() {
    NSError* error = nil;
    const BOOL done = [SMAppService.mainAppService registerAndReturnError:&error];
    return failureOf(done, error);
}

std::optional<std::string> MacLoginItemService::unregisterService() {
    NSError* error = nil;
    const BOOL done = [SMAppService.mainAppService unregisterAndReturnError:&error];
    return failureOf(done, error);
}

}  // namespace rivurazi::macos
