#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/desktop/defaults/defaults_file.h"
#include "platform/desktop/defaults/defaults_watcher.h"
#include "platform/log.h"
#include "platform/notification_center.h"
#include "platform/user_defaults.h"

namespace rivurazi::desktop {

// A defaults domain kept in its typed file. Reads come from memory; every change is written
// through at once, merged with what other processes wrote meanwhile. `synchronize` re-reads the
// file when it changed on disk. With a Darwin centre, another process's change to the file is
// posted there under the domain's name. Safe to share between threads; the watcher needs the
// object to be made on the main thread.
class FileUserDefaults : public UserDefaults {
  public:
    FileUserDefaults(std::string domain, NotificationCenter& center, LogSink& log,
                     DarwinNotificationCenter* darwin = nullptr);
    ~FileUserDefaults() override;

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
    void change(const std::string& key, std::optional<Value> value);
    bool flushLocked();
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
    std::map<std::string, std::optional<Value>> unsaved_;  // changes not yet on disk
    FileStamp stamp_;                                      // the disk version memory reflects
    std::optional<FileStamp> damageReported_;
    bool saveFailureReported_ = false;
};

}  // namespace rivurazi::desktop
