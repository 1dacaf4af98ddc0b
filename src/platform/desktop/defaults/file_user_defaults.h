#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/desktop/defaults/defaults_file.h"
#include "platform/desktop/defaults/defaults_watcher.h"
#include "platform/desktop/defaults/defaults_writer.h"
#include "platform/log.h"
#include "platform/notification_center.h"
#include "platform/user_defaults.h"

namespace rivurazi::desktop {

// A defaults domain kept in its typed file. Reads come from memory, where a change is at once;
// the change is written to the file merged with what other processes wrote meanwhile, through
// at once or (`Writes::behind`) off the calling thread. `synchronize` re-reads the file when it
// changed on disk. With a Darwin centre, another process's change to the file is posted there
// under the domain's name. Safe to share between threads; the watcher needs the object to be
// made on the main thread.
class FileUserDefaults : public UserDefaults {
  public:
    enum class Writes {
        // Each change is on disk when the call returns.
        immediate,
        // On the writer's thread, at most one write per `kWriteGap`; `synchronize` does not wait
        // for it, `flush` and the destructor do.
        behind,
    };
    static constexpr std::chrono::milliseconds kWriteGap{200};

    FileUserDefaults(std::string domain, NotificationCenter& center, LogSink& log,
                     DarwinNotificationCenter* darwin = nullptr, Writes writes = Writes::immediate);
    // Writes what is still pending first.
    ~FileUserDefaults() override;

    // Returns once every change made so far is on disk (or its write failed).
    void flush();
    // How many times the file was replaced.
    [[nodiscard]] int fileWrites() const;

    std::optional<Value> object(const std::string& key) const override;
    std::optional<Value> storedObject(const std::string& key) const override;
    void set(const std::string& key, const Value& value) override;
    void remove(const std::string& key) override;
    void registerDefaults(const ValueMap& defaults) override;
    bool synchronize() override;

    // Everything stored, without the registered fallbacks.
    ValueMap storedValues() const;

    const std::string& domain() const { return domain_; }
    // Nothing when the domain name is not allowed or no folder is known (kept in memory only).
    std::optional<std::filesystem::path> filePath() const;

  private:
    using Changes = std::map<std::string, std::optional<Value>>;

    void change(const std::string& key, std::optional<Value> value);
    bool flushLocked();
    // Writes `changes`; the lock is held or, for a write behind, not.
    DefaultsWriteResult writeChanges(const Changes& changes, const ValueMap& memory);
    // Takes in what a write of `changes` did; changes made meanwhile stay unsaved.
    bool settleLocked(const Changes& changes, const DefaultsWriteResult& result);
    void writeBehind();
    bool reloadLocked();
    void adoptLocked(const ValueMap& disk);
    void reportDamageLocked(const DefaultsReadResult& read);
    void postDidChange();

    std::string domain_;
    NotificationCenter& center_;
    Logger log_;
    std::optional<DefaultsFile> file_;
    std::unique_ptr<DefaultsWatcher> watcher_;

    mutable std::mutex mutex_;
    ValueMap memory_;
    ValueMap registered_;
    Changes unsaved_;  // changes not yet on disk
    FileStamp stamp_;  // the disk version memory reflects
    std::optional<FileStamp> damageReported_;
    bool saveFailureReported_ = false;
    bool writeRunning_ = false;
    int fileWrites_ = 0;
    // Last, so that it goes first: its thread uses everything above.
    std::unique_ptr<DefaultsWriter> writer_;
};

}  // namespace rivurazi::desktop
