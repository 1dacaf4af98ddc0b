#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "backends/desktop/defaults/defaults_codec.h"
#include "backends/desktop/defaults/file_stamp.h"
#include "backends/desktop/defaults/regular_file.h"

namespace rivurazi::desktop {

struct DefaultsReadResult {
    DecodedDefaults decoded;
    FileStamp stamp;  // of the version that was read; `exists` is false for no file
    std::string bytes;
    std::optional<std::string> ioError;  // the file is there but could not be read
    RegularFile::Failure failure = RegularFile::Failure::none;
    bool oversized = false;  // read although past kLargestFile (Oversized::mend)
};

struct DefaultsWriteResult {
    bool ok = false;
    bool written = false;  // false when nothing changed
    ValueMap values;       // the domain as it now is on disk
    FileStamp stamp;
    std::optional<std::string> error;
    std::optional<std::string> damage;              // what was wrong with the replaced file
    std::optional<std::filesystem::path> keptCopy;  // where the damaged file was kept
    bool tooLarge = false;                          // refused: it would pass kLargestFile
};

// The file of one defaults domain. Writers take a lock beside the file, read the current
// version, apply their change and replace the file atomically, so two processes never lose
// each other's keys. A file that could not be read is copied aside before it is replaced.
class DefaultsFile {
  public:
    using Change = std::function<void(ValueMap& values, const DefaultsReadResult& current)>;

    // A full set of settings takes a few kilobytes; what is larger is not read, and no write
    // makes a file larger than this.
    static constexpr std::size_t kLargestFile = 1024 * 1024;
    // What rivurazi-defaults still reads, so that it can shrink a file that grew past the limit.
    static constexpr std::size_t kLargestMendable = 64 * 1024 * 1024;

    // What is done with a file that has grown past kLargestFile.
    enum class Oversized {
        refuse,     // not read, not replaced: the program's own settings
        mend,       // read, and written when a change does not make it larger: the tool
        keepAside,  // kept beside it, as a damaged file is, and started afresh: a small domain
    };

    // Nothing for an invalid domain name or when no configuration folder is known.
    static std::optional<DefaultsFile> forDomain(const std::string& domain,
                                                 Oversized oversized = Oversized::refuse);

    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& folder() const { return folder_; }

    DefaultsReadResult read() const;
    DefaultsWriteResult update(const Change& change);
    // Creates the folder (mode 0700) when it is missing.
    bool ensureFolder(std::string* error = nullptr) const;

  private:
    DefaultsFile(std::filesystem::path folder, std::filesystem::path path, Oversized oversized)
        : folder_(std::move(folder)), path_(std::move(path)), oversized_(oversized) {}
    DefaultsWriteResult write(const ValueMap& values, const DefaultsReadResult& current);
    std::optional<std::filesystem::path> keepCopy(const DefaultsReadResult& current,
                                                  std::string* error) const;
    std::filesystem::path copyName() const;

    std::filesystem::path folder_;
    std::filesystem::path path_;
    Oversized oversized_;
};

}  // namespace rivurazi::desktop
