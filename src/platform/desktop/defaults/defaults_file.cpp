#include "platform/desktop/defaults/defaults_file.h"

#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>

#include "platform/desktop/defaults/defaults_location.h"

namespace rivurazi::desktop {

namespace {

constexpr int kLockWaitMs = 3000;
constexpr int kStaleLockMs = 10000;

QString qPath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

bool saveAtomically(const std::filesystem::path& path, const std::string& bytes, std::string* error) {
    QSaveFile file(qPath(path));
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString().toStdString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.commit()) {
        *error = file.errorString().toStdString();
        return false;
    }
    return true;
}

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
    // Settings are the user's own business.
    if (created || (std::filesystem::status(folder_).permissions() & std::filesystem::perms::all) !=
                       std::filesystem::perms::owner_all)
        ::chmod(folder_.c_str(), 0700);
    return true;
}

DefaultsReadResult DefaultsFile::read() const {
    DefaultsReadResult out;
    QFile file(qPath(path_));
    if (!file.exists()) return out;
    if (!file.open(QIODevice::ReadOnly)) {
        out.stamp = FileStamp::of(path_);
        out.ioError = file.errorString().toStdString();
        return out;
    }
    out.stamp = FileStamp::ofDescriptor(file.handle());
    auto bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        out.ioError = file.errorString().toStdString();
        return out;
    }
    out.bytes.assign(bytes.constData(), std::size_t(bytes.size()));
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
    QLockFile lock(qPath(path_) + ".lock");
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(kLockWaitMs)) {
        out.error = "cannot lock " + path_.string();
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
    if (!saveAtomically(path_, DefaultsCodec::encode(values), &error)) {
        out.error = "cannot write " + path_.string() + ": " + error;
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
    for (int n = 2; std::filesystem::exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    if (!saveAtomically(candidate, bytes, error)) return std::nullopt;
    return candidate;
}

}  // namespace rivurazi::desktop
