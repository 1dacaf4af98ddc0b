/*
 * Turns file system events into at most one notification per new version of the file. Events start
 * the settle_ timer, whose timeout runs check; that compares the file's stamp with lastSeen_ and
 * with the stamps of this process's own writes. The mutex guards those stamps and the count of
 * running writes, as writers may report from other threads.
 */
#include "backends/desktop/defaults/defaults_watcher.h"

#include <algorithm>

namespace rivurazi::desktop {

namespace {

constexpr int kSettleMs = 20;
constexpr std::size_t kOwnWritesKept = 16;

QString qPath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

}  // namespace

DefaultsWatcher::DefaultsWatcher(std::filesystem::path file, std::string notificationName,
                                 DarwinNotificationCenter& darwin, FileStamp current)
    : file_(std::move(file)),
      notificationName_(std::move(notificationName)),
      darwin_(darwin),
      lastSeen_(current) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    QObject::connect(&settle_, &QTimer::timeout, &settle_, [this] { check(); });
    // Starting a running timer begins its 20 ms again, so check runs once after the last event of
    // a burst.
    auto poke = [this] { settle_.start(); };
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, poke);
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, poke);
    watcher_.addPath(qPath(file_.parent_path()));
    rearm();
}

void DefaultsWatcher::noteOwnWrite(const FileStamp& stamp) {
    std::lock_guard lock(mutex_);
    ownWrites_.push_back(stamp);
    if (ownWrites_.size() > kOwnWritesKept) ownWrites_.pop_front();
}

void DefaultsWatcher::beginOwnWrite() {
    std::lock_guard lock(mutex_);
    ++ownWritesRunning_;
}

void DefaultsWatcher::endOwnWrite(const std::optional<FileStamp>& stamp) {
    std::lock_guard lock(mutex_);
    // The count drops and the stamp is added under one lock; otherwise check could see no write
    // running, miss the stamp and report our own write.
    --ownWritesRunning_;
    if (!stamp) return;
    ownWrites_.push_back(*stamp);
    if (ownWrites_.size() > kOwnWritesKept) ownWrites_.pop_front();
}

// An atomic replace leaves the file watch on the old inode; watch the current one.
void DefaultsWatcher::rearm() {
    auto path = qPath(file_);
    if (watcher_.files().contains(path)) watcher_.removePath(path);
    // Never the throwing form: a link loop or a refused path is simply not watched.
    std::error_code ec;
    if (std::filesystem::exists(file_, ec)) watcher_.addPath(path);
}

void DefaultsWatcher::check() {
    {
        std::lock_guard lock(mutex_);
        if (ownWritesRunning_ > 0) return settle_.start();
    }
    // The watch is renewed before the stamp is taken, so a change made after the stamp still
    // raises an event.
    rearm();
    if (isNewOutsideVersion(FileStamp::of(file_))) darwin_.post(notificationName_);
}

bool DefaultsWatcher::isNewOutsideVersion(const FileStamp& stamp) {
    std::lock_guard lock(mutex_);
    if (stamp == lastSeen_) return false;
    // Updated for own versions too, so the next comparison is with what is really on disk.
    lastSeen_ = stamp;
    return std::find(ownWrites_.begin(), ownWrites_.end(), stamp) == ownWrites_.end();
}

}  // namespace rivurazi::desktop
