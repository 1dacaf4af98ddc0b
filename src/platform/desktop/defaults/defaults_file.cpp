#include "platform/desktop/defaults/defaults_file.h"

#include <sys/stat.h>

#include <QDateTime>

#include "platform/desktop/defaults/defaults_location.h"
#include "platform/desktop/defaults/file_lock.h"
#include "platform/desktop/defaults/regular_file.h"

namespace rivurazi::desktop {

namespace {

// Writers hold the lock for a read and a small atomic write; this is plenty even with many of
// them at once on a slow disk, and a dead writer's lock never counts.
constexpr auto kLockPatience = std::chrono::milliseconds(10000);
// A full set of settings takes a few kilobytes; anything this large is not ours to parse.
constexpr std::size_t kLargestFile = 1024 * 1024;

}  // namespace

std::optional<DefaultsFile> DefaultsFile::forDomain(const std::string& domain) {
    auto path = DefaultsLocation::fileFor(domain);
    if (!path) return std::nullopt;
    return DefaultsFile(path->parent_path(), *path);
}

bool DefaultsFile::ensureFolder(std::string* error) const {
    std::error_code ec;
    bool created = std::filesystem::create_directories(folder_, ec);
    if (ec) {
        if (error) *error = "cannot create " + folder_.string() + ": " + ec.message();
        return false;
    }
    // Settings are the user's own business; a folder that exists is left as its owner set it.
    if (created) ::chmod(folder_.c_str(), 0700);
    return true;
}

DefaultsReadResult DefaultsFile::read() const {
    DefaultsReadResult out;
    auto file = RegularFile::read(path_, kLargestFile);
    if (file.missing) return out;
    out.stamp = file.stamp;
    // Something is there even when it cannot be examined (a link loop, say).
    out.stamp.exists = true;
    if (!file.bytes) {
        out.ioError = file.error;
        return out;
    }
    out.bytes = std::move(*file.bytes);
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
    std::string error;
    if (damaged) {
        out.damage = current.decoded.summary();
        out.keptCopy = keepCopy(current.bytes, &error);
        if (!out.keptCopy) {
            out.error = "cannot keep a copy of the damaged " + path_.string() + ": " + error;
            return out;
        }
    }
    if (auto failed = RegularFile::replace(path_, DefaultsCodec::encode(values), 0600)) {
        out.error = "cannot write " + path_.string() + ": " + *failed;
        return out;
    }
    out.ok = out.written = true;
    out.stamp = FileStamp::of(path_);
    return out;
}

std::optional<std::filesystem::path> DefaultsFile::keepCopy(const std::string& bytes,
                                                            std::string* error) const {
    auto base =
        path_.string() + ".corrupt-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
    auto candidate = std::filesystem::path(base);
    for (int n = 2; RegularFile::occupied(candidate); ++n) candidate = base + "-" + std::to_string(n);
    if (auto failed = RegularFile::replace(candidate, bytes, 0600)) {
        *error = *failed;
        return std::nullopt;
    }
    return candidate;
}

}  // namespace rivurazi::desktop
