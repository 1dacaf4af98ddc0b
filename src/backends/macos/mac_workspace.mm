#include "backends/macos/mac_workspace.h"

#import <AppKit/AppKit.h>

#include <vector>

#include "backends/macos/mac_activation_policy.h"
#include "platform/local_notification_center.h"

namespace rivurazi::macos {

namespace {

std::optional<std::string> textOf(NSString* string) {
    if (!string) return std::nullopt;
    const char* utf8 = string.UTF8String;
    if (!utf8) return std::nullopt;
    return std::string(utf8);
}

NSString* stringOf(const std::string& text) {
    return [NSString stringWithUTF8String:text.c_str()];
}

NSURL* urlOf(const Url& url) {
    NSString* text = stringOf(url.text());
    return text ? [NSURL URLWithString:text] : nil;
}

// The icon port carries a letter and a colour; the name's first letter stands for the image.
std::optional<AppIcon> letterIcon(const std::optional<std::string>& name) {
    if (!name || name->empty()) return std::nullopt;
    AppIcon icon;
    icon.glyph = name->substr(0, 1);
    return icon;
}

class MacRunningApplication : public RunningApplication {
  public:
    explicit MacRunningApplication(NSRunningApplication* app) : app_(app) {}

    std::optional<std::string> bundleIdentifier() const override { return textOf(app_.bundleIdentifier); }
    ProcessId processIdentifier() const override { return app_.processIdentifier; }
    bool isTerminated() const override { return app_.terminated; }
    ActivationPolicy activationPolicy() const override { return activationPolicyOf(app_.activationPolicy); }
    std::optional<std::string> localizedName() const override { return textOf(app_.localizedName); }
    std::optional<Url> bundleUrl() const override {
        if (!app_.bundleURL) return std::nullopt;
        auto text = textOf(app_.bundleURL.absoluteString);
        return text ? Url::fromText(*text) : std::nullopt;
    }
    std::optional<AppIcon> icon() const override { return letterIcon(localizedName()); }

  private:
    NSRunningApplication* app_;
};

std::vector<RunningApplicationRef> wrap(NSArray<NSRunningApplication*>* apps) {
    std::vector<RunningApplicationRef> out;
    for (NSRunningApplication* app in apps) {
        if (app.terminated) continue;
        out.push_back(std::make_shared<MacRunningApplication>(app));
    }
    return out;
}

}  // namespace

struct MacWorkspace::Impl {
    LocalNotificationCenter center;
    std::vector<id> tokens;
    std::vector<id> defaultCenterTokens;

    void relay(NSNotificationCenter* from, NSNotificationName name, std::vector<id>& into) {
        const std::string ours = textOf(name).value_or("");
        LocalNotificationCenter* to = &center;
        id token =
            [from addObserverForName:name
                              object:nil
                               queue:[NSOperationQueue mainQueue]
                          usingBlock:^(NSNotification* note) {
                            Notification notification{ours, {}, {}};
                            NSRunningApplication* app = note.userInfo[NSWorkspaceApplicationKey];
                            if ([app isKindOfClass:[NSRunningApplication class]])
                                notification.userInfo[workspace::kApplicationKey] =
                                    RunningApplicationRef(std::make_shared<MacRunningApplication>(app));
                            to->post(notification);
                          }];
        into.push_back(token);
    }
};

MacWorkspace::MacWorkspace() : impl_(std::make_unique<Impl>()) {
    NSNotificationCenter* workspaceCenter = [NSWorkspace sharedWorkspace].notificationCenter;
    impl_->relay(workspaceCenter, NSWorkspaceDidLaunchApplicationNotification, impl_->tokens);
    impl_->relay(workspaceCenter, NSWorkspaceDidTerminateApplicationNotification, impl_->tokens);
    impl_->relay(workspaceCenter, NSWorkspaceActiveSpaceDidChangeNotification, impl_->tokens);
    // The application posts this one on its own default centre, not on the workspace's.
    impl_->relay([NSNotificationCenter defaultCenter], NSApplicationDidChangeScreenParametersNotification,
                 impl_ -> defaultCenterTokens);
}

MacWorkspace::~MacWorkspace() {
    for (id token : impl_->tokens) [[NSWorkspace sharedWorkspace].notificationCenter removeObserver:token];
    for (id token : impl_->defaultCenterTokens) [[NSNotificationCenter defaultCenter] removeObserver:token];
}

std::vector<RunningApplicationRef> MacWorkspace::runningApplications(
    const std::string& bundleIdentifier) const {
    NSString* identifier = stringOf(bundleIdentifier);
    if (!identifier) return {};
    return wrap([NSRunningApplication runningApplicationsWithBundleIdentifier:identifier]);
}

std::vector<RunningApplicationRef> MacWorkspace::runningApplications() const {
    return wrap([NSWorkspace sharedWorkspace].runningApplications);
}

NotificationCenter& MacWorkspace::notificationCenter() {
    return impl_->center;
}

std::optional<BundleRecord> MacWorkspace::bundleAt(const Url& url) const {
    NSURL* nsUrl = urlOf(url);
    if (!nsUrl) return std::nullopt;
    NSBundle* bundle = [NSBundle bundleWithURL:nsUrl];
    if (!bundle) return std::nullopt;
    return BundleRecord{textOf(bundle.bundleIdentifier)};
}

std::optional<Url> MacWorkspace::urlForApplication(const std::string& bundleIdentifier) const {
    NSString* identifier = stringOf(bundleIdentifier);
    if (!identifier) return std::nullopt;
    NSURL* url = [[NSWorkspace sharedWorkspace] URLForApplicationWithBundleIdentifier:identifier];
    if (!url) return std::nullopt;
    auto text = textOf(url.absoluteString);
    return text ? Url::fromText(*text) : std::nullopt;
}

std::optional<std::string> MacWorkspace::displayName(const Url& bundleUrl) const {
    auto path = bundleUrl.filePath();
    if (!path) return std::nullopt;
    NSString* nsPath = stringOf(*path);
    if (!nsPath || ![[NSFileManager defaultManager] fileExistsAtPath:nsPath]) return std::nullopt;
    auto name = textOf([[NSFileManager defaultManager] displayNameAtPath:nsPath]);
    if (name && name->size() > 4 && name->compare(name->size() - 4, 4, ".app") == 0)
        name->resize(name->size() - 4);
    return name;
}

std::optional<AppIcon> MacWorkspace::iconForFile(const Url& bundleUrl) const {
    return letterIcon(displayName(bundleUrl));
}

bool MacWorkspace::openURL(const Url& url) {
    NSURL* nsUrl = urlOf(url);
    return nsUrl && [[NSWorkspace sharedWorkspace] openURL:nsUrl];
}

}  // namespace rivurazi::macos
