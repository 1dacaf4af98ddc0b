#pragma once

#include <cstdint>
#include <filesystem>

namespace rivurazi::desktop {

// Identifies one version of a file: an atomic replace gives a new inode, an edit in place a new
// size or modification time.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    static FileStamp of(const std::filesystem::path& path);
    static FileStamp ofDescriptor(int fd);
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

}  // namespace rivurazi::desktop
