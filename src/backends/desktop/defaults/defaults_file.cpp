#include "backends/desktop/defaults/defaults_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <cerrno>
#include <cstring>

#include "backends/desktop/defaults/defaults_location.h"
#include "backends/desktop/defaults/file_lock.h"
#include "backends/desktop/defaults/regular_file.h"

namespace rivurazi::desktop {

namespace {

// Writers hold the lock for a read and a small atomic write; this is plenty even with many of
// them at once on a slow disk, and a dead writer's lock never counts.
constexpr auto kLockPatience = std::chrono::milliseconds(10000);

}  // namespace

std::optional<DefaultsFile> DefaultsFile::forDomain(const std::string& domain, Oversized oversized) {
    auto path = DefaultsLocation::fileFor(domain);
    if (!path) return std::nullopt;
    return DefaultsFile(path->parent_path(), *path, oversized);
}

bool DefaultsFile::ensureFolder(std::string* error) const {
    // Settings are the user's own business; a folder that exists is left as its owner set it.
    if (auto failed = RegularFile::makeFolders(folder_)) {
        if (error) *error = *failed;
        return false;
    }
    return true;
}

DefaultsReadResult DefaultsFile::read() const {
    DefaultsReadResult out;
    auto file = RegularFile::read(path_, oversized_ == Oversized::mend ? kLargestMendable : kLargestFile);
    if (file.missing) return out;
    out.stamp = file.stamp;
    // Something is there even when it cannot be examined (a link loop, say).
    out.stamp.exists = true;
    out.failure = file.failure;
    if (!file.bytes) {
        out.ioError = file.error;
        return out;
    }
    out.bytes = std::move(*file.bytes);
    out.oversized = out.bytes.size() > kLargestFile;
    out.decoded = DefaultsCodec::decode(out.bytes);
    return out;
}

DefaultsWriteResult DefaultsFile::update(const Change& change) {
    DefaultsWriteResult out;
    std::string error;
    if (!ensureFolder(&error)) {
        out.error = error;
        return out;
    }
    FileLock lock(path_.string() + ".lock");
    if (!lock.lock(kLockPatience)) {
        out.error = lock.error();
        return out;
    }
    auto current = read();
    if (current.failure == RegularFile::Failure::tooLarge && oversized_ == Oversized::keepAside) {
        // Nothing of it is taken in: like a file that does not parse, it is kept and replaced.
        current.ioError.reset();
        current.decoded = DecodedDefaults{{}, {"larger than " + RegularFile::sizeText(kLargestFile)}, true};
    }
    if (current.ioError) {
        // What cannot be read cannot be kept; leave it alone.
        out.error = "cannot read " + path_.string() + ": " + *current.ioError;
        return out;
    }
    auto values = current.decoded.values;
    change(values, current);
    return write(values, current);
}

DefaultsWriteResult DefaultsFile::write(const ValueMap& values, const DefaultsReadResult& current) {
    DefaultsWriteResult out;
    out.values = values;
    bool damaged = current.stamp.exists && current.decoded.damaged();
    if (!damaged && values == current.decoded.values && (current.stamp.exists || values.empty())) {
        out.ok = true;
        out.stamp = current.stamp;
        return out;
    }
    const std::string bytes = DefaultsCodec::encode(values);
    // A file that is past the limit already may shrink towards it, never grow.
    if (bytes.size() > kLargestFile && (!current.oversized || bytes.size() > current.bytes.size())) {
        out.tooLarge = true;
        out.values = current.decoded.values;
        out.error = "cannot write " + path_.string() + ": it would be larger than " +
                    RegularFile::sizeText(kLargestFile) + " (" + std::to_string(bytes.size()) + " bytes)";
        return out;
    }
    std::string error;
    if (damaged) {
        out.damage = current.decoded.summary();
        out.keptCopy = keepCopy(current, &error);
        if (!out.keptCopy) {
            out.error = "cannot keep a copy of the damaged " + path_.string() + ": " + error;
            return out;
        }
    }
    if (auto failed = RegularFile::replace(path_, bytes, 0600)) {
        out.error = "cannot write " + path_.string() + ": " + *failed;
        return out;
    }
    out.ok = out.written = true;
    out.stamp = FileStamp::of(path_);
    return out;
}

std::filesystem::path DefaultsFile::copyName() const {
    auto base =
        path_.string() + ".corrupt-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
    auto candidate = std::filesystem::path(base);
    for (int n = 2; RegularFile::occupied(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

std::optional<std::filesystem::path> DefaultsFile::keepCopy(const DefaultsReadResult& current,
                                                            std::string* error) const {
    const auto candidate = copyName();
    if (current.failure == RegularFile::Failure::tooLarge) {
        // Too large to read, so the file itself is kept: a second name for it (through a link to
        // where it really is), else moved aside, which the replace that follows fills again.
        if (::linkat(AT_FDCWD, path_.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            ::rename(path_.c_str(), candidate.c_str()) == 0)
            return candidate;
        *error = std::strerror(errno);
        return std::nullopt;
    }
    if (auto failed = RegularFile::replace(candidate, current.bytes, 0600)) {
        *error = *failed;
        return std::nullopt;
    }
    return candidate;
}

}  // namespace rivurazi::desktop
