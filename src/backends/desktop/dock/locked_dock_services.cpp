/*
 * Puts the gate's lock around calls into the simulated services, while the callbacks the desktop
 * supplies (prompt, URL opener, mouse source) are called without it. Reads and preference writes
 * take the lock alone; running a command goes through withChange, so its effect is timed and
 * published. Observers get a wrapper of their own because the program goes on calling them after
 * createObserver has returned.
 */
#include "backends/desktop/dock/locked_dock_services.h"

namespace rivurazi::desktop {

namespace {

// The program holds on to its observer; every call on it reaches the Dock's side.
class LockedObserver : public AccessibilityObserver {
  public:
    LockedObserver(DockGate& gate, std::shared_ptr<AccessibilityObserver> inner)
        : gate_(gate), inner_(std::move(inner)) {}
    ~LockedObserver() override {
        // Dropping what may be the last reference runs the inner observer's destructor, so it
        // happens under the lock and not in the member's own destruction afterwards. The wrapper
        // must therefore not be destroyed by a thread that already holds the gate's lock, and the
        // gate must outlive it.
        gate_.withLock([this] { inner_.reset(); });
    }

    AccessibilityError addNotification(const AccessibilityElement& element, const std::string& name,
                                       std::weak_ptr<void> context) override {
        return gate_.withLock([&] { return inner_->addNotification(element, name, std::move(context)); });
    }
    void attachToMainLoop() override {
        gate_.withLock([this] { inner_->attachToMainLoop(); });
    }
    void detachFromMainLoop() override {
        gate_.withLock([this] { inner_->detachFromMainLoop(); });
    }

  private:
    DockGate& gate_;
    std::shared_ptr<AccessibilityObserver> inner_;
};

}  // namespace

bool LockedAccessibility::isProcessTrusted() {
    return gate_.withLock([this] { return inner_.isProcessTrusted(); });
}

bool LockedAccessibility::isProcessTrustedPrompting() {
    const bool trusted = gate_.withLock([this] { return inner_.isProcessTrustedPrompting(); });
    // The lock is released by now, so the prompt may itself call something that takes it, such as
    // DockHost::setTrusted. The caller still gets the answer from before the prompt.
    if (!trusted && prompt_) prompt_();
    return trusted;
}

AccessibilityElement LockedAccessibility::applicationElement(ProcessId pid) {
    return gate_.withLock([&] { return inner_.applicationElement(pid); });
}

AttributeRead LockedAccessibility::copyAttributeValue(const AccessibilityElement& element,
                                                      std::string_view attribute) {
    return gate_.withLock([&] { return inner_.copyAttributeValue(element, attribute); });
}

std::vector<AttributeRead> LockedAccessibility::copyAttributeValues(
    const AccessibilityElement& element, std::span<const std::string_view> attributes) {
    return gate_.withLock([&] { return inner_.copyAttributeValues(element, attributes); });
}

Accessibility::ObserverCreation LockedAccessibility::createObserver(ProcessId pid,
                                                                    ObserverCallback callback) {
    auto created = gate_.withLock([&] { return inner_.createObserver(pid, std::move(callback)); });
    // A creation without an observer is passed on as it is, so a wrapper never starts out with a
    // null inner observer.
    if (created.observer)
        created.observer = std::make_shared<LockedObserver>(gate_, std::move(created.observer));
    return created;
}

std::vector<RunningApplicationRef> LockedWorkspace::runningApplications(
    const std::string& bundleIdentifier) const {
    return gate_.withLock([&] { return inner_.runningApplications(bundleIdentifier); });
}

std::vector<RunningApplicationRef> LockedWorkspace::runningApplications() const {
    return gate_.withLock([this] { return inner_.runningApplications(); });
}

std::optional<BundleRecord> LockedWorkspace::bundleAt(const Url& url) const {
    return gate_.withLock([&] { return inner_.bundleAt(url); });
}

std::optional<Url> LockedWorkspace::urlForApplication(const std::string& bundleIdentifier) const {
    return gate_.withLock([&] { return inner_.urlForApplication(bundleIdentifier); });
}

std::optional<std::string> LockedWorkspace::displayName(const Url& bundleUrl) const {
    return gate_.withLock([&] { return inner_.displayName(bundleUrl); });
}

std::optional<AppIcon> LockedWorkspace::iconForFile(const Url& bundleUrl) const {
    return gate_.withLock([&] { return inner_.iconForFile(bundleUrl); });
}

bool LockedWorkspace::openURL(const Url& url) {
    return opener_ && opener_(url);
}

std::optional<Value> LockedPreferencesDomain::copyValue(const std::string& key) const {
    return gate_.withLock([&] { return inner_.copyValue(key); });
}

void LockedPreferencesDomain::setValue(const std::string& key, const std::optional<Value>& value) {
    // The lock is enough here: the running Dock works from the copy it read at its start, so a
    // write gives it nothing new to show or plan.
    gate_.withLock([&] { inner_.setValue(key, value); });
}

bool LockedPreferencesDomain::synchronize() {
    return gate_.withLock([this] { return inner_.synchronize(); });
}

std::vector<Screen> LockedScreens::screens() const {
    return gate_.withLock([this] { return inner_.screens(); });
}

Point LockedScreens::mouseLocation() const {
    if (mouse_) {
        if (auto p = mouse_()) {
            // Remembered for calls the source can't answer: after it gives (200, 40), a later call
            // for which it returns nothing falls through to the read below and still yields (200,
            // 40).
            gate_.withLock([&] { inner_.setMouseLocation(*p); });
            return *p;
        }
    }
    return gate_.withLock([this] { return inner_.mouseLocation(); });
}

std::optional<int> LockedProcessRunner::run(const std::string& executable,
                                            const std::vector<std::string>& arguments) {
    // A relaunch delay counts from the timeline's present, so the clock must be brought up to now
    // first. The wake-up afterwards matters too: the Dock's thread may be asleep with nothing due
    // and would not notice the newly scheduled relaunch.
    return gate_.withChange([&] { return inner_.run(executable, arguments); });
}

}  // namespace rivurazi::desktop
