#pragma once

#include <functional>

#include "platform/application.h"
#include "platform/main_loop.h"

namespace rivurazi::desktop {

// The application object on this desktop. The activation policy decides whether the program's
// own windows (the settings and About windows) have a task-bar entry; see ActivationPolicyWindows.
// Main thread only.
class DesktopApplication : public Application {
  public:
    explicit DesktopApplication(MainLoop& mainLoop) : mainLoop_(mainLoop) {}

    ActivationPolicy activationPolicy() const override;
    void setActivationPolicy(ActivationPolicy policy) override;
    // Raises the program's shown windows and asks for the focus.
    void activate(bool ignoringOtherApps) override;
    // On a later turn: the terminate handler (the program's will-terminate handling), then the
    // main loop ends. Later calls do nothing.
    void terminate() override;

    void setTerminateHandler(std::function<void()> handler) { terminateHandler_ = std::move(handler); }
    bool isTerminating() const { return terminating_; }

  private:
    MainLoop& mainLoop_;
    std::function<void()> terminateHandler_;
    bool terminating_ = false;
};

}  // namespace rivurazi::desktop
