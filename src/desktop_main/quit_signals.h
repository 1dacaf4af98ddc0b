#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace rivurazi::desktop {

// Turns SIGINT, SIGTERM and SIGHUP into a call on the main loop, so that they quit the program
// the way its Quit command does. The handler only writes to a pipe; the call happens on a later
// turn. One at a time; the previous handlers come back when it goes.
class QuitSignals {
  public:
    // Catches the signals from now on, before anything else exists (no Qt needed). Those that
    // arrive before a QuitSignals is made wait in the pipe and are delivered to it, so the
    // program still ends through its terminate path, which switches the Dock's indicators on.
    static void catchEarly();
    // Whether a signal caught early waits to be taken; it stays there for a QuitSignals.
    static bool arrivedEarly();

    explicit QuitSignals(std::function<void(int signal)> received);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    [[nodiscard]] bool isInstalled() const { return installed_; }

  private:
    void drain();

    std::function<void(int)> received_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    bool installed_ = false;
};

}  // namespace rivurazi::desktop
