#include "backends/desktop/defaults/file_user_defaults.h"

#include "build_config.h"
#include "platform/log_categories.h"

namespace rivurazi::desktop {

namespace {

// Twice the file system's time step here (a scheduler tick, at most 10 ms).
constexpr auto kStampTick = std::chrono::milliseconds(20);

}  // namespace

FileUserDefaults::FileUserDefaults(std::string domain, NotificationCenter& center, LogSink& log,
                                   DarwinNotificationCenter* darwin, Writes writes,
                                   DefaultsFile::Oversized oversized)
    : domain_(std::move(domain)),
      center_(center),
      log_(log, build::kBundleIdentifier, logcat::kSettings),
      file_(DefaultsFile::forDomain(domain_, oversized)),
      writes_(writes),
      darwin_(darwin) {
    if (!file_) {
        log_.log("defaults domain %{public}s has no file; values are kept in memory only", domain_);
        return;
    }
    std::lock_guard lock(mutex_);
    reloadLocked();
    if (writes == Writes::behind)
        writer_ = std::make_unique<DefaultsWriter>([this] { writeBehind(); }, kWriteGap);
    std::string error;
    if (!darwin) return;
    if (!file_->ensureFolder(&error)) {
        log_.log("cannot watch defaults domain %{public}s: %{public}s", domain_, error);
        return;
    }
    watcher_ = std::make_unique<DefaultsWatcher>(file_->path(), domain_, *darwin, stamp_);
}

// Only a failed allocation or lock can throw here (the codec replaces what it cannot encode),
// and either ends the program anyway.
FileUserDefaults::~FileUserDefaults() {  // NOLINT(bugprone-exception-escape)
    // Once more, should an earlier write have failed.
    if (writer_) writer_->schedule();
    writer_.reset();
    if (file_ && writes_ == Writes::onFlush) writeBehind();
}

void FileUserDefaults::flush() {
    if (writer_) {
        writer_->schedule();  // also tries again what an earlier failed write left
        return writer_->flush();
    }
    if (writes_ == Writes::onFlush) {
        if (file_) writeBehind();
        return;
    }
    std::lock_guard lock(mutex_);
    if (file_ && !unsaved_.empty()) flushLocked();
}

int FileUserDefaults::fileWrites() const {
    std::lock_guard lock(mutex_);
    return fileWrites_;
}

std::optional<std::filesystem::path> FileUserDefaults::filePath() const {
    if (!file_) return std::nullopt;
    return file_->path();
}

std::optional<Value> FileUserDefaults::object(const std::string& key) const {
    std::lock_guard lock(mutex_);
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
    change({{key, value}});
}

void FileUserDefaults::remove(const std::string& key) {
    change({{key, std::nullopt}});
}

void FileUserDefaults::setValues(const ValueMap& values) {
    std::map<std::string, std::optional<Value>> changes;
    for (auto& [key, value] : values) changes.emplace(key, value);
    change(changes);
}

void FileUserDefaults::registerDefaults(const ValueMap& defaults) {
    std::lock_guard lock(mutex_);
    for (auto& [k, v] : defaults) registered_.insert_or_assign(k, v);
}

bool FileUserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    if (!file_) return false;
    if (writer_) {
        if (!unsaved_.empty()) writer_->schedule();
        // A write on its way takes in what other processes wrote before it.
        if (writeRunning_) return true;
    } else if (writes_ == Writes::immediate && !unsaved_.empty() && !flushLocked()) {
        return false;
    }
    const auto now = FileStamp::of(file_->path());
    if (now == stamp_ && stampTrusted_) return true;
    // Said once already; looked at again when something else lies there.
    if (unreadableReported_ == now) return false;
    return reloadLocked();
}

void FileUserDefaults::change(const std::map<std::string, std::optional<Value>>& values) {
    {
        std::lock_guard lock(mutex_);
        const std::uint64_t order = ++changesMade_;
        for (auto& [key, value] : values) {
            unsaved_.insert_or_assign(key, Pending{value, order});
            if (value) {
                memory_.insert_or_assign(key, *value);
            } else {
                memory_.erase(key);
            }
        }
        if (file_ && writer_) {
            writer_->schedule();
        } else if (file_ && writes_ == Writes::immediate) {
            flushLocked();
        }
    }
    postDidChange();
}

bool FileUserDefaults::flushLocked() {
    Write write;
    const auto result = writeUnsaved(write, true);
    return settleLocked(write, result);
}

void FileUserDefaults::writeBehind() {
    {
        std::lock_guard lock(mutex_);
        if (unsaved_.empty()) return;
        writeRunning_ = true;
    }
    // The file is written without the lock, so readers and changes on the main thread go on.
    if (watcher_) watcher_->beginOwnWrite();
    Write write;
    const auto result = writeUnsaved(write, false);
    std::optional<FileStamp> written;
    {
        std::lock_guard lock(mutex_);
        writeRunning_ = false;
        settleLocked(write, result);
        if (result.written) written = result.stamp;
    }
    if (watcher_) watcher_->endOwnWrite(written);
    // The watcher takes the version this write left for our own; what it took in from others
    // (or gave up) is announced here instead, as the watcher would have.
    if (write.changedMemory && darwin_) darwin_->post(domain_);
}

DefaultsWriteResult FileUserDefaults::writeUnsaved(Write& write, bool mutexHeld) {
    return file_->update([&](ValueMap& values, const DefaultsReadResult& current) {
        std::unique_lock lock(mutex_, std::defer_lock);
        if (!mutexHeld) lock.lock();
        // A file that could not be parsed at all holds nothing usable: start from what we know.
        // What it holds is compared, not only its stamp, which two quick writes may share.
        if (!current.decoded.unreadable) {
            write.changedMemory = hearLocked(current.decoded.values);
            noteStampLocked(current.stamp);
        }
        write.changes = unsaved_;
        values = memory_;
    });
}

bool FileUserDefaults::settleLocked(Write& write, const DefaultsWriteResult& result) {
    if (result.keptCopy)
        log_.log("defaults file %{public}s could not be read (%{public}s); kept a copy at %{public}s",
                 file_->path().string(), result.damage.value_or(""), result.keptCopy->string());
    if (!result.ok && !result.tooLarge) {
        if (!saveFailureReported_)
            log_.log("cannot save defaults domain %{public}s: %{public}s", domain_,
                     result.error.value_or(""));
        saveFailureReported_ = true;
        return false;
    }
    // What was written, or what could never be: either way no longer waiting for the disk.
    for (auto& [key, pending] : write.changes)
        if (auto it = unsaved_.find(key); it != unsaved_.end() && it->second.order == pending.order)
            unsaved_.erase(it);
    if (result.tooLarge) {
        log_.log("cannot save defaults domain %{public}s: %{public}s; the change is not kept", domain_,
                 result.error.value_or(""));
        if (rebuildMemoryLocked()) write.changedMemory = true;
        return false;
    }
    saveFailureReported_ = false;
    disk_ = result.values;
    noteStampLocked(result.stamp);
    rebuildMemoryLocked();
    if (result.written) ++fileWrites_;
    if (watcher_ && result.written && !writer_) watcher_->noteOwnWrite(result.stamp);
    return true;
}

bool FileUserDefaults::reloadLocked() {
    auto read = file_->read();
    if (read.ioError) {
        const auto there = FileStamp::of(file_->path());
        if (unreadableReported_ != there)
            log_.log("cannot read defaults file %{public}s: %{public}s", file_->path().string(),
                     *read.ioError);
        unreadableReported_ = there;
        return false;
    }
    unreadableReported_.reset();
    noteStampLocked(read.stamp);
    reportDamageLocked(read);
    // Keep the last good values rather than forget every setting over a broken file.
    if (read.decoded.unreadable) return false;
    hearLocked(read.decoded.values);
    return true;
}

void FileUserDefaults::noteStampLocked(const FileStamp& stamp) {
    stamp_ = stamp;
    // File times move in ticks of the clock, and a replaced file's inode number may come back: a
    // version written within a tick of another may carry its very stamp. Such a stamp is checked
    // by reading until it is old enough to tell versions apart.
    const auto age =
        std::chrono::system_clock::now().time_since_epoch() - std::chrono::nanoseconds(stamp.modifiedNs);
    stampTrusted_ = !stamp.exists || age > kStampTick;
}

bool FileUserDefaults::hearLocked(const ValueMap& disk) {
    auto changedOutside = [&](const std::string& key) {
        auto was = disk_.find(key);
        auto is = disk.find(key);
        if (was == disk_.end() || is == disk.end()) return (was == disk_.end()) != (is == disk.end());
        return !(was->second == is->second);
    };
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        it = changedOutside(it->first) ? unsaved_.erase(it) : std::next(it);
    }
    disk_ = disk;
    return rebuildMemoryLocked();
}

bool FileUserDefaults::rebuildMemoryLocked() {
    ValueMap memory = disk_;
    for (auto& [key, pending] : unsaved_) {
        if (pending.value) {
            memory.insert_or_assign(key, *pending.value);
        } else {
            memory.erase(key);
        }
    }
    if (memory == memory_) return false;
    memory_ = std::move(memory);
    return true;
}

void FileUserDefaults::reportDamageLocked(const DefaultsReadResult& read) {
    if (!read.decoded.damaged() || damageReported_ == read.stamp) return;
    damageReported_ = read.stamp;
    log_.log("defaults file %{public}s is damaged (%{public}s); a copy is kept before it is next written",
             file_->path().string(), read.decoded.summary());
}

void FileUserDefaults::postDidChange() {
    center_.post(Notification{kUserDefaultsDidChangeNotification, static_cast<UserDefaults*>(this), {}});
}

}  // namespace rivurazi::desktop
