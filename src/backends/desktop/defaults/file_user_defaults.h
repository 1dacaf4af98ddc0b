#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "backends/desktop/defaults/defaults_file.h"
#include "backends/desktop/defaults/defaults_watcher.h"
#include "backends/desktop/defaults/defaults_writer.h"
#include "platform/log.h"
#include "platform/notification_center.h"
#include "platform/user_defaults.h"

namespace rivurazi::desktop {

// A defaults domain kept in its typed file. Reads come from memory, where a change is at once;
// the change is written to the file merged with what other processes wrote meanwhile, through
// at once or (`Writes::behind`) off the calling thread. `synchronize` re-reads the file when it
// changed on disk. Of our change and another process's to one key, the one this object saw last
// wins: theirs when it is first seen after ours (on a re-read or by the write itself), ours when
// made after theirs was seen. With a Darwin centre, another process's change to the file is
// posted there under the domain's name, also when a write behind is what took it in. A change
// that would take the file past its size limit is refused and not kept. Safe to share between
// threads; the watcher needs the object to be made on the main thread.
class FileUserDefaults : public UserDefaults {
  public:
    enum class Writes {
        // Each change is on disk when the call returns.
        immediate,
        // On the writer's thread, at most one write per `kWriteGap`; `synchronize` does not wait
        // for it, `flush` and the destructor do.
        behind,
        // Kept until `flush` (or the destructor), which writes on the calling thread as a write
        // behind does: for a caller that paces the writes itself.
        onFlush,
    };
    static constexpr std::chrono::milliseconds kWriteGap{200};

    FileUserDefaults(std::string domain, NotificationCenter& center, LogSink& log,
                     DarwinNotificationCenter* darwin = nullptr, Writes writes = Writes::immediate,
                     DefaultsFile::Oversized oversized = DefaultsFile::Oversized::refuse);
    // Writes what is still pending first.
    ~FileUserDefaults() override;  // NOLINT(bugprone-exception-escape): see the definition

    // Returns once every change made so far is on disk (or its write failed).
    void flush();
    // How many times the file was replaced.
    [[nodiscard]] int fileWrites() const;

    std::optional<Value> object(const std::string& key) const override;
    std::optional<Value> storedObject(const std::string& key) const override;
    void set(const std::string& key, const Value& value) override;
    void remove(const std::string& key) override;
    // Many keys as one change: one write of the file, one announcement.
    void setValues(const ValueMap& values);
    void registerDefaults(const ValueMap& defaults) override;
    bool synchronize() override;

    // Everything stored, without the registered fallbacks.
    ValueMap storedValues() const;

    const std::string& domain() const { return domain_; }
    // Nothing when the domain name is not allowed or no folder is known (kept in memory only).
    std::optional<std::filesystem::path> filePath() const;

  private:
    // A change not yet on disk, numbered in the order it was made.
    struct Pending {
        std::optional<Value> value;
        std::uint64_t order = 0;
    };
    using Changes = std::map<std::string, Pending>;
    // What one write took with it, and whether it changed what readers see.
    struct Write {
        Changes changes;
        bool changedMemory = false;
    };

    void change(const std::map<std::string, std::optional<Value>>& values);
    bool flushLocked();
    // Writes every unsaved change over the file's current version, which it takes in first.
    // `mutex_` is held by the caller (an immediate write) or taken once the file is read (a
    // write behind, so that changes on the main thread go on while it waits for the disk).
    DefaultsWriteResult writeUnsaved(Write& write, bool mutexHeld);
    // Takes in what a write did; changes made meanwhile stay unsaved.
    bool settleLocked(Write& write, const DefaultsWriteResult& result);
    void writeBehind();
    bool reloadLocked();
    // Takes in what the file holds now: keys it changed since the version last seen were changed
    // by another process after our unsaved changes were made, so theirs win. True when readers
    // now see something else.
    bool hearLocked(const ValueMap& disk);
    bool rebuildMemoryLocked();
    void noteStampLocked(const FileStamp& stamp);
    void reportDamageLocked(const DefaultsReadResult& read);
    void postDidChange();

    std::string domain_;
    NotificationCenter& center_;
    Logger log_;
    std::optional<DefaultsFile> file_;
    std::unique_ptr<DefaultsWatcher> watcher_;
    const Writes writes_;

    DarwinNotificationCenter* darwin_;

    mutable std::mutex mutex_;
    ValueMap memory_;  // disk_ with the unsaved changes over it
    ValueMap disk_;    // the version of the file last seen
    ValueMap registered_;
    Changes unsaved_;  // changes not yet on disk
    std::uint64_t changesMade_ = 0;
    FileStamp stamp_;           // the disk version memory reflects
    bool stampTrusted_ = true;  // an equal stamp means the same version
    std::optional<FileStamp> damageReported_;
    std::optional<FileStamp> unreadableReported_;  // what lay there when a read last failed
    bool saveFailureReported_ = false;
    bool writeRunning_ = false;
    int fileWrites_ = 0;
    // Last, so that it goes first: its thread uses everything above.
    std::unique_ptr<DefaultsWriter> writer_;
};

}  // namespace rivurazi::desktop
