/*
 * Passes write requests to one thread through flags guarded by mutex_, with wake_ signalling in
 * both directions. schedule sets pending_, run clears it and calls write_, and flush waits until
 * nothing is pending or being written.
 */
#include "backends/desktop/defaults/defaults_writer.h"

namespace rivurazi::desktop {

DefaultsWriter::DefaultsWriter(Write write, std::chrono::milliseconds gap)
    : write_(std::move(write)), gap_(gap), thread_([this] { run(); }) {}

DefaultsWriter::~DefaultsWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void DefaultsWriter::schedule() {
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
    }
    wake_.notify_all();
}

void DefaultsWriter::flush() {
    std::unique_lock lock(mutex_);
    ++flushing_;
    wake_.notify_all();
    wake_.wait(lock, [this] { return !pending_ && !writing_; });
    --flushing_;
}

void DefaultsWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping with nothing left to write
        // Let changes gather until the gap since the last write has passed, unless someone waits.
        wake_.wait_until(lock, nextAllowed_, [this] { return stopping_ || flushing_ > 0; });
        // Cleared before the write and with the lock still held, so a schedule during write_ sets
        // it again and brings another write. The lock is released around write_ so that schedule
        // need not wait for it.
        pending_ = false;
        writing_ = true;
        lock.unlock();
        write_();
        lock.lock();
        writing_ = false;
        nextAllowed_ = std::chrono::steady_clock::now() + gap_;
        wake_.notify_all();
    }
}

}  // namespace rivurazi::desktop
