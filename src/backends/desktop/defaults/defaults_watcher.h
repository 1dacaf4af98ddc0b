#pragma once

#include <QFileSystemWatcher>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "backends/desktop/defaults/file_stamp.h"
#include "platform/notification_center.h"

namespace rivurazi::desktop {

// Watches one defaults file and posts `notificationName` on the Darwin centre when another
// process changes it. Lives on the main thread; versions this process wrote itself are noted
// (from any thread) and stay quiet.
class DefaultsWatcher {
  public:
    DefaultsWatcher(std::filesystem::path file, std::string notificationName,
                    DarwinNotificationCenter& darwin, FileStamp current);
    DefaultsWatcher(const DefaultsWatcher&) = delete;
    DefaultsWatcher& operator=(const DefaultsWatcher&) = delete;

    void noteOwnWrite(const FileStamp& stamp);
    // Around a write on another thread: until it ends, a change seen on disk may be it, so the
    // look is put off. `stamp` is what the write left, if it wrote.
    void beginOwnWrite();
    void endOwnWrite(const std::optional<FileStamp>& stamp);

  private:
    void rearm();
    void check();
    bool isNewOutsideVersion(const FileStamp& stamp);

    std::filesystem::path file_;
    std::string notificationName_;
    DarwinNotificationCenter& darwin_;
    QFileSystemWatcher watcher_;
    QTimer settle_;  // lets a burst of events (rename, in-place edits) end before looking

    std::mutex mutex_;
    FileStamp lastSeen_;
    std::deque<FileStamp> ownWrites_;
    int ownWritesRunning_ = 0;
};

}  // namespace rivurazi::desktop
