#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "backends/desktop/defaults/file_stamp.h"

namespace rivurazi::desktop {

// The program's own files (settings, the autostart entry, a scenario) are plain files of modest
// size. Reading one never blocks on a FIFO or a device and never takes in more than its limit;
// every failure comes back as a value whose text names the cause.
class RegularFile {
  public:
    // Why a file was not read: what lies there, or what the system said.
    enum class Failure { none, missing, folder, special, tooLarge, system };
    struct Read {
        std::optional<std::string> bytes;  // the whole file when it could be read
        Failure failure = Failure::none;
        bool missing = false;  // nothing at the path
        std::string error;     // else why not: "not a regular file", a system error…
        FileStamp stamp;       // of the version read, or of what lies there
    };

    static Read read(const std::filesystem::path& path, std::size_t limit);
    // Writes `bytes` to a new file beside `path`, flushes it to the disk and renames it over
    // `path`, so a reader sees the old version or the new one, never a part. Nothing on success.
    static std::optional<std::string> replace(const std::filesystem::path& path, const std::string& bytes,
                                              unsigned mode);
    // Whether anything (even a dangling link) lies at the path; errors count as something there.
    static bool occupied(const std::filesystem::path& path);
    // Makes the missing folders of `path` with `mode`, whatever the umask; folders that exist
    // keep the mode their owner gave them. Nothing on success, else why not.
    static std::optional<std::string> makeFolders(const std::filesystem::path& path, unsigned mode = 0700);
    // "1 MiB", "16 MiB", "512 bytes".
    static std::string sizeText(std::size_t bytes);
};

}  // namespace rivurazi::desktop
