#include "backends/macos/mac_bundle.h"

#import <Foundation/Foundation.h>

namespace rivurazi::macos {

namespace {

std::string infoText(NSBundle* bundle, NSString* key) {
    id value = [bundle objectForInfoDictionaryKey:key];
    if (![value isKindOfClass:[NSString class]]) return {};
    const char* utf8 = [(NSString*)value UTF8String];
    return utf8 ? std::string(utf8) : std::string();
}

}  // namespace

BundleInfo MacBundle::mainBundleInfo() {
    NSBundle* bundle = NSBundle.mainBundle;
    BundleInfo info;
    if (NSString* identifier = bundle.bundleIdentifier; identifier.UTF8String)
        info.identifier = identifier.UTF8String;
    info.shortVersion = infoText(bundle, @"CFBundleShortVersionString");
    info.version = infoText(bundle, @"CFBundleVersion");
    return info;
}

int MacBundle::systemMajorVersion() {
    return static_cast<int>(NSProcessInfo.processInfo.operatingSystemVersion.majorVersion);
}

}  // namespace rivurazi::macos
