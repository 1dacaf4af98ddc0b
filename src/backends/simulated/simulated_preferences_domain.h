/*
 * Keeps a key-value map in memory and counts the reads, writes and synchronizations made through
 * the interface, so that a caller can check how often the store was used. The other setters change
 * the map or the synchronize result without touching the counters.
 */
#pragma once

#include <map>
#include <string>

#include "platform/preferences_domain.h"

namespace rivurazi::sim {

// Another application's preferences, kept in memory.
class SimulatedPreferencesDomain : public PreferencesDomain {
  public:
    std::optional<Value> copyValue(const std::string& key) const override {
        // Counted before the lookup, so reading a missing key counts too; reads_ is mutable
        // because this method is const.
        ++reads_[key];
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void setValue(const std::string& key, const std::optional<Value>& value) override {
        ++writes_;
        // An empty optional removes the key, and counts as a write even if the key was absent.
        if (value) {
            values_.insert_or_assign(key, *value);
        } else {
            values_.erase(key);
        }
    }
    bool synchronize() override {
        ++synchronizations_;
        return !synchronizeFails_;
    }

    void setSynchronizeFails(bool fails) { synchronizeFails_ = fails; }
    const ValueMap& values() const { return values_; }
    void replaceAll(ValueMap values) { values_ = std::move(values); }
    int reads(const std::string& key) const {
        auto it = reads_.find(key);
        return it == reads_.end() ? 0 : it->second;
    }
    // Reads of every key.
    int totalReads() const {
        int n = 0;
        for (auto& [key, count] : reads_) n += count;
        return n;
    }
    int writes() const { return writes_; }
    int synchronizations() const { return synchronizations_; }
    void resetCounts() {
        reads_.clear();
        writes_ = synchronizations_ = 0;
    }

  private:
    ValueMap values_;
    bool synchronizeFails_ = false;
    mutable std::map<std::string, int> reads_;
    int writes_ = 0;
    int synchronizations_ = 0;
};

}  // namespace rivurazi::sim
