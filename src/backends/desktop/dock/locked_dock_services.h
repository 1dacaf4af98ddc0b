#pragma once

#include <functional>
#include <optional>

#include "backends/desktop/dock/dock_gate.h"
#include "backends/simulated/simulated_accessibility.h"
#include "backends/simulated/simulated_process_runner.h"
#include "backends/simulated/simulated_screens.h"
#include "backends/simulated/simulated_workspace.h"
#include "platform/accessibility.h"
#include "platform/preferences_domain.h"
#include "platform/process_runner.h"
#include "platform/screens.h"
#include "platform/workspace.h"

namespace rivurazi::desktop {

// Accessibility into the simulated Dock. Observer callbacks still arrive on the main loop.
class LockedAccessibility : public Accessibility {
  public:
    LockedAccessibility(DockGate& gate, sim::SimulatedAccessibility& inner) : gate_(gate), inner_(inner) {}

    // What the system shows when a prompting check finds no trust (outside the lock).
    void setPrompt(std::function<void()> prompt) { prompt_ = std::move(prompt); }

    bool isProcessTrusted() override;
    bool isProcessTrustedPrompting() override;
    AccessibilityElement applicationElement(ProcessId pid) override;
    AttributeRead copyAttributeValue(const AccessibilityElement& element,
                                     std::string_view attribute) override;
    std::vector<AttributeRead> copyAttributeValues(const AccessibilityElement& element,
                                                   std::span<const std::string_view> attributes) override;
    ObserverCreation createObserver(ProcessId pid, ObserverCallback callback) override;

  private:
    DockGate& gate_;
    sim::SimulatedAccessibility& inner_;
    std::function<void()> prompt_;
};

// The workspace; its notifications are posted to the main loop and observed there. URLs go to
// the desktop's opener; without one nothing opens.
class LockedWorkspace : public Workspace {
  public:
    using UrlOpener = std::function<bool(const Url&)>;

    LockedWorkspace(DockGate& gate, sim::SimulatedWorkspace& inner) : gate_(gate), inner_(inner) {}

    std::vector<RunningApplicationRef> runningApplications(
        const std::string& bundleIdentifier) const override;
    std::vector<RunningApplicationRef> runningApplications() const override;
    NotificationCenter& notificationCenter() override { return inner_.notificationCenter(); }
    std::optional<BundleRecord> bundleAt(const Url& url) const override;
    std::optional<Url> urlForApplication(const std::string& bundleIdentifier) const override;
    std::optional<std::string> displayName(const Url& bundleUrl) const override;
    std::optional<AppIcon> iconForFile(const Url& bundleUrl) const override;
    bool openURL(const Url& url) override;

    void setExternalOpener(UrlOpener opener) { opener_ = std::move(opener); }

  private:
    DockGate& gate_;
    sim::SimulatedWorkspace& inner_;
    UrlOpener opener_;
};

class LockedPreferencesDomain : public PreferencesDomain {
  public:
    LockedPreferencesDomain(DockGate& gate, PreferencesDomain& inner) : gate_(gate), inner_(inner) {}

    std::optional<Value> copyValue(const std::string& key) const override;
    void setValue(const std::string& key, const std::optional<Value>& value) override;
    bool synchronize() override;

  private:
    DockGate& gate_;
    PreferencesDomain& inner_;
};

// Screens as the Dock lays itself out on them; the mouse from a source the desktop gives.
class LockedScreens : public ScreenList {
  public:
    using MouseSource = std::function<std::optional<Point>()>;
    LockedScreens(DockGate& gate, sim::SimulatedScreens& inner) : gate_(gate), inner_(inner) {}

    std::vector<Screen> screens() const override;
    Point mouseLocation() const override;
    // Asked first; when it has no answer (another thread, no pointer) the last known place is used.
    void setMouseSource(MouseSource source) { mouse_ = std::move(source); }

  private:
    DockGate& gate_;
    sim::SimulatedScreens& inner_;
    MouseSource mouse_;
};

// Only "killall Dock" does anything: it restarts the simulated Dock. Nothing real ever runs.
class LockedProcessRunner : public ProcessRunner {
  public:
    LockedProcessRunner(DockGate& gate, sim::SimulatedProcessRunner& inner) : gate_(gate), inner_(inner) {}

    std::optional<int> run(const std::string& executable, const std::vector<std::string>& arguments) override;

  private:
    DockGate& gate_;
    sim::SimulatedProcessRunner& inner_;
};

}  // namespace rivurazi::desktop
