#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace rivurazi::desktop {

// Runs a domain's file write on a thread of its own, so that a settings change never waits for
// the disk. Changes that come while a write runs, or within `gap` of the last one, go into the
// next write: at most one write per gap, however fast the changes come.
class DefaultsWriter {
  public:
    using Write = std::function<void()>;

    DefaultsWriter(Write write, std::chrono::milliseconds gap);
    // Writes what is still pending, then ends the thread.
    ~DefaultsWriter();
    DefaultsWriter(const DefaultsWriter&) = delete;
    DefaultsWriter& operator=(const DefaultsWriter&) = delete;

    // Asks for a write; never blocks.
    void schedule();
    // Returns once everything scheduled before it has been written, without waiting for the gap.
    void flush();

  private:
    void run();

    Write write_;
    const std::chrono::milliseconds gap_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = false;
    bool writing_ = false;
    bool stopping_ = false;
    int flushing_ = 0;
    std::chrono::steady_clock::time_point nextAllowed_{};
    std::thread thread_;  // last: starts once everything above is set
};

}  // namespace rivurazi::desktop
