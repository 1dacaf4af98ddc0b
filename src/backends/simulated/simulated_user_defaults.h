#pragma once

#include <string>

#include "backends/simulated/call_journal.h"
#include "platform/notification_center.h"
#include "platform/user_defaults.h"

namespace rivurazi::sim {

// An in-memory defaults domain. `writeFromOtherProcess` changes the backing store the way the
// `defaults` tool would: memory is stale until `synchronize`, and the Darwin notification named
// after the domain tells observers.
class SimulatedUserDefaults : public UserDefaults {
  public:
    SimulatedUserDefaults(NotificationCenter& center, DarwinNotificationCenter* darwin, std::string domain)
        : center_(center), darwin_(darwin), domain_(std::move(domain)) {}

    std::optional<Value> object(const std::string& key) const override;
    std::optional<Value> storedObject(const std::string& key) const override;
    void set(const std::string& key, const Value& value) override;
    void remove(const std::string& key) override;
    void registerDefaults(const ValueMap& defaults) override;
    bool synchronize() override;

    // Outside changes: the domain's backing store changes, then the Darwin notification is posted
    // (unless `notifies` is false: a notification that got lost).
    void writeFromOtherProcess(const std::string& key, const std::optional<Value>& value,
                               bool notifies = true);

    const ValueMap& stored() const { return memory_; }
    const ValueMap& registered() const { return registered_; }
    int synchronizeCount() const { return synchronizeCount_; }
    void setSynchronizeFails(bool fails) { synchronizeFails_ = fails; }
    void setJournal(CallJournal* journal) { journal_ = journal; }

  private:
    void postDidChange();

    NotificationCenter& center_;
    DarwinNotificationCenter* darwin_;
    CallJournal* journal_ = nullptr;
    std::string domain_;
    ValueMap memory_;
    ValueMap backing_;
    ValueMap registered_;
    int synchronizeCount_ = 0;
    bool synchronizeFails_ = false;
};

}  // namespace rivurazi::sim
