#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace rivurazi::desktop {

// An exclusive lock on a file beside the one it guards, held through an open descriptor. The
// system lets go of it however its owner ends, so a lock file left by a writer that was killed
// (empty, half written or whole) is free at once; only a live holder makes others wait.
class FileLock {
  public:
    explicit FileLock(std::filesystem::path path) : path_(std::move(path)) {}
    ~FileLock() { unlock(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits up to `patience` while another holds it. False with error() saying why.
    bool lock(std::chrono::milliseconds patience);
    void unlock();
    [[nodiscard]] const std::string& error() const { return error_; }

  private:
    std::filesystem::path path_;
    int fd_ = -1;
    std::string error_;
};

}  // namespace rivurazi::desktop
