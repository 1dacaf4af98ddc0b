/*
 * Keeps a settings domain in memory and writes each change through to its file. memory_ is the
 * current view, registered_ the fallback behind it, and unsaved_ the changes still to be stored,
 * which are replayed over whatever the disk holds. mutex_ guards these and stamp_; methods ending
 * in Locked expect it to be held, and flushLocked and reloadLocked also need file_ to be set.
 */
#include "platform/desktop/defaults/file_user_defaults.h"

#include "build_config.h"
#include "platform/log_categories.h"

namespace rivurazi::desktop {

// file_ is built from the member domain_, since the parameter has been moved from; domain_ must
// stay declared before file_.
FileUserDefaults::FileUserDefaults(std::string domain, NotificationCenter& center, LogSink& log,
                                   DarwinNotificationCenter* darwin)
    : domain_(std::move(domain)),
      center_(center),
      log_(log, build::kBundleIdentifier, logcat::kSettings),
      file_(DefaultsFile::forDomain(domain_)) {
    if (!file_) {
        log_.log("defaults domain %{public}s has no file; values are kept in memory only", domain_);
        return;
    }
    std::lock_guard lock(mutex_);
    reloadLocked();
    std::string error;
    if (!darwin) return;
    if (!file_->ensureFolder(&error)) {
        log_.log("cannot watch defaults domain %{public}s: %{public}s", domain_, error);
        return;
    }
    watcher_ = std::make_unique<DefaultsWatcher>(file_->path(), domain_, *darwin, stamp_);
}

FileUserDefaults::~FileUserDefaults() = default;

std::optional<std::filesystem::path> FileUserDefaults::filePath() const {
    if (!file_) return std::nullopt;
    return file_->path();
}

std::optional<Value> FileUserDefaults::object(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // A removed key is absent here, so its registered value shows through again.
    if (auto it = memory_.find(key); it != memory_.end()) return it->second;
    if (auto it = registered_.find(key); it != registered_.end()) return it->second;
    return std::nullopt;
}

std::optional<Value> FileUserDefaults::storedObject(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = memory_.find(key); it != memory_.end()) return it->second;
    return std::nullopt;
}

ValueMap FileUserDefaults::storedValues() const {
    std::lock_guard lock(mutex_);
    return memory_;
}

void FileUserDefaults::set(const std::string& key, const Value& value) {
    change(key, value);
}

void FileUserDefaults::remove(const std::string& key) {
    change(key, std::nullopt);
}

void FileUserDefaults::registerDefaults(const ValueMap& defaults) {
    std::lock_guard lock(mutex_);
    for (auto& [k, v] : defaults) registered_.insert_or_assign(k, v);
}

bool FileUserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    if (!file_) return false;
    // Pending changes go out first; if that fails, the call ends with unsaved_ intact for a later
    // try.
    if (!unsaved_.empty() && !flushLocked()) return false;
    if (FileStamp::of(file_->path()) == stamp_) return true;
    return reloadLocked();
}

void FileUserDefaults::change(const std::string& key, std::optional<Value> value) {
    {
        std::lock_guard lock(mutex_);
        if (value) {
            memory_.insert_or_assign(key, *value);
        } else {
            memory_.erase(key);
        }
        // An empty optional records a removal, so that a flush can erase the key from the values
        // read from disk. A later change to the same key replaces the entry.
        unsaved_.insert_or_assign(key, std::move(value));
        if (file_) flushLocked();
    }
    // Posted after the lock is released: a handler run on this thread that reads a value would
    // otherwise block on mutex_, which is not recursive. A failed save does not hold it back.
    postDidChange();
}

bool FileUserDefaults::flushLocked() {
    // The callback edits the values just read under the file's lock. With a=3 unsaved and a=1, b=2
    // on disk, where another process added b, the file becomes a=3, b=2 and memory_ takes that
    // result.
    auto result = file_->update([&](ValueMap& values, const DefaultsReadResult& current) {
        // A file that could not be parsed at all holds nothing usable: start from what we know.
        if (current.decoded.unreadable) values = memory_;
        for (auto& [key, value] : unsaved_) {
            if (value) {
                values.insert_or_assign(key, *value);
            } else {
                values.erase(key);
            }
        }
    });
    if (result.keptCopy)
        log_.log("defaults file %{public}s could not be read (%{public}s); kept a copy at %{public}s",
                 file_->path().string(), result.damage.value_or(""), result.keptCopy->string());
    if (!result.ok) {
        // Logs one message per run of failures; a successful save rearms it.
        if (!saveFailureReported_)
            log_.log("cannot save defaults domain %{public}s: %{public}s", domain_,
                     result.error.value_or(""));
        saveFailureReported_ = true;
        return false;
    }
    saveFailureReported_ = false;
    unsaved_.clear();
    memory_ = result.values;
    stamp_ = result.stamp;
    if (watcher_ && result.written) watcher_->noteOwnWrite(result.stamp);
    return true;
}

bool FileUserDefaults::reloadLocked() {
    auto read = file_->read();
    if (read.ioError) {
        log_.log("cannot read defaults file %{public}s: %{public}s", file_->path().string(), *read.ioError);
        return false;
    }
    stamp_ = read.stamp;
    reportDamageLocked(read);
    // Keep the last good values rather than forget every setting over a broken file.
    if (read.decoded.unreadable) return false;
    adoptLocked(read.decoded.values);
    return true;
}

// Disk values a=1, b=2 with a=5 and the removal of b pending leave just a=5 in memory_.
void FileUserDefaults::adoptLocked(const ValueMap& disk) {
    memory_ = disk;
    for (auto& [key, value] : unsaved_) {
        if (value) {
            memory_.insert_or_assign(key, *value);
        } else {
            memory_.erase(key);
        }
    }
}

void FileUserDefaults::reportDamageLocked(const DefaultsReadResult& read) {
    // Each damaged version is logged once in a row, told apart by its stamp.
    if (!read.decoded.damaged() || damageReported_ == read.stamp) return;
    damageReported_ = read.stamp;
    log_.log("defaults file %{public}s is damaged (%{public}s); a copy is kept before it is next written",
             file_->path().string(), read.decoded.summary());
}

void FileUserDefaults::postDidChange() {
    center_.post(Notification{kUserDefaultsDidChangeNotification, static_cast<UserDefaults*>(this), {}});
}

}  // namespace rivurazi::desktop
