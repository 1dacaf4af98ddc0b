#pragma once

#include <functional>
#include <memory>
#include <thread>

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

    explicit QuitSignals(std::function<void(int signal)> received);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

  private:
    void drain();

    std::function<void(int)> received_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    bool installed_ = false;
};

// While the program starts, before a QuitSignals can take the signals on the main loop: a signal
// caught early runs `endNow` on a thread of its own and ends the process at once with the status
// it returns, whatever step the start is in. Gone (before the QuitSignals is made), it leaves any
// signal waiting for the QuitSignals.
class EarlyQuit {
  public:
    explicit EarlyQuit(std::function<int()> endNow);
    ~EarlyQuit();
    EarlyQuit(const EarlyQuit&) = delete;
    EarlyQuit& operator=(const EarlyQuit&) = delete;

  private:
    int stop_[2] = {-1, -1};
    std::thread watch_;
};

}  // namespace rivurazi::desktop
