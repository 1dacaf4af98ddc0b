#include "backends/desktop/defaults/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace rivurazi::desktop {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(2);

bool sameFile(int fd, const std::filesystem::path& path) {
    struct stat held = {};
    struct stat named = {};
    if (::fstat(fd, &held) != 0 || ::lstat(path.c_str(), &named) != 0) return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

bool FileLock::lock(std::chrono::milliseconds patience) {
    unlock();
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) {
            error_ = "cannot make the lock file " + path_.string() + ": " + std::strerror(errno);
            return false;
        }
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            // The holder before us removes the file as it lets go; then this one is no longer
            // the lock everyone else opens.
            if (sameFile(fd_, path_)) return true;
            ::close(fd_);
            fd_ = -1;
            continue;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = "cannot lock " + path_.string() + ": " + std::strerror(errno);
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            error_ = "cannot lock " + path_.string() + ": another process held it for " +
                     std::to_string(patience.count() / 1000) + " s";
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

void FileLock::unlock() {
    if (fd_ < 0) return;
    // Removed while still held, so nobody takes a lock on a file that is about to go.
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

}  // namespace rivurazi::desktop
