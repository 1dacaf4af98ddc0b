#pragma once

#include <functional>
#include <vector>

#include "platform/application.h"
#include "platform/main_loop.h"

class QWidget;

namespace rivurazi::desktop {

// The application object on this desktop. An accessory keeps its windows out of the task bar;
// a regular application's windows get an entry and can be raised. Main thread only.
class DesktopApplication : public Application {
  public:
    explicit DesktopApplication(MainLoop& mainLoop) : mainLoop_(mainLoop) {}

    ActivationPolicy activationPolicy() const override { return policy_; }
    void setActivationPolicy(ActivationPolicy policy) override;
    void activate(bool ignoringOtherApps) override;
    // On a later turn: the terminate handler (the program's will-terminate handling), then the
    // main loop ends. Later calls do nothing.
    void terminate() override;

    void setTerminateHandler(std::function<void()> handler) { terminateHandler_ = std::move(handler); }
    bool isTerminating() const { return terminating_; }

    // The program's own top-level windows with a title bar; the borderless overlays are not.
    static std::vector<QWidget*> applicationWindows();
    // Gives a window the task-bar presence the policy asks for.
    static void applyPolicy(QWidget& window, ActivationPolicy policy);

  private:
    MainLoop& mainLoop_;
    ActivationPolicy policy_ = ActivationPolicy::accessory;  // the program starts as an agent
    std::function<void()> terminateHandler_;
    bool terminating_ = false;
};

}  // namespace rivurazi::desktop
