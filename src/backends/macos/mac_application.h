#pragma once

#include <functional>
#include <memory>

#include "backends/desktop/desktop_application.h"
#include "platform/application.h"
#include "platform/main_loop.h"

namespace rivurazi::macos {

// NSApplication: the activation policy (the bundle starts the program as an agent through
// LSUIElement), activation, and the reopen Apple event that Finder or `open` sends to a program
// already running. Quitting runs the same terminate path as on the desktop. Main thread only.
class MacApplication : public Application {
  public:
    explicit MacApplication(MainLoop& mainLoop);
    ~MacApplication() override;
    MacApplication(const MacApplication&) = delete;
    MacApplication& operator=(const MacApplication&) = delete;

    ActivationPolicy activationPolicy() const override;
    void setActivationPolicy(ActivationPolicy policy) override;
    void activate(bool ignoringOtherApps) override;
    void terminate() override { terminating_.terminate(); }

    void setTerminateHandler(std::function<void()> handler) {
        terminating_.setTerminateHandler(std::move(handler));
    }
    [[nodiscard]] bool isTerminating() const { return terminating_.isTerminating(); }
    // Called for every reopen request (the program is opened again while it runs). Set it once
    // launching has finished.
    void setReopenHandler(std::function<void()> handler);

  private:
    struct Reopen;
    desktop::DesktopApplication terminating_;
    std::unique_ptr<Reopen> reopen_;
};

}  // namespace rivurazi::macos
