#include "backends/desktop/defaults/file_stamp.h"

#include <sys/stat.h>

#include <cerrno>

namespace rivurazi::desktop {

namespace {

FileStamp fromStat(const struct stat& st) {
    return FileStamp{true, std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size),
                     std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

}  // namespace

FileStamp FileStamp::of(const std::filesystem::path& path) {
    struct stat st {};
    // What cannot be followed (a link loop) is still a version of its own, not a missing file.
    if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || ::lstat(path.c_str(), &st) != 0)) return {};
    return fromStat(st);
}

FileStamp FileStamp::ofDescriptor(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    return fromStat(st);
}

}  // namespace rivurazi::desktop
