/*
 * Models a defaults domain with three maps: registered fallbacks, the memory that reads see, and
 * the backing store that other processes change. Local changes go to memory and backing alike,
 * while an outside write reaches memory only when synchronize copies the backing over it.
 */
#include "backends/simulated/simulated_user_defaults.h"

namespace rivurazi::sim {

std::optional<Value> SimulatedUserDefaults::object(const std::string& key) const {
    if (auto it = memory_.find(key); it != memory_.end()) return it->second;
    // Reached only without a value in memory, so removing a key brings its registered default
    // back.
    if (auto it = registered_.find(key); it != registered_.end()) return it->second;
    return std::nullopt;
}

std::optional<Value> SimulatedUserDefaults::storedObject(const std::string& key) const {
    if (auto it = memory_.find(key); it != memory_.end()) return it->second;
    return std::nullopt;
}

void SimulatedUserDefaults::postDidChange() {
    center_.post(Notification{kUserDefaultsDidChangeNotification, static_cast<UserDefaults*>(this), {}});
}

void SimulatedUserDefaults::set(const std::string& key, const Value& value) {
    // Both maps change before the post, so an observer that reads or synchronizes in response
    // finds the new value.
    memory_.insert_or_assign(key, value);
    backing_.insert_or_assign(key, value);
    postDidChange();
}

void SimulatedUserDefaults::remove(const std::string& key) {
    memory_.erase(key);
    backing_.erase(key);
    postDidChange();
}

void SimulatedUserDefaults::registerDefaults(const ValueMap& defaults) {
    journalCall(journal_, "defaults.registerDefaults");
    for (auto& [k, v] : defaults) registered_.insert_or_assign(k, v);
}

bool SimulatedUserDefaults::synchronize() {
    ++synchronizeCount_;
    if (synchronizeFails_) return false;
    memory_ = backing_;
    return true;
}

void SimulatedUserDefaults::writeFromOtherProcess(const std::string& key, const std::optional<Value>& value,
                                                  bool notifies) {
    if (value) {
        backing_.insert_or_assign(key, *value);
    } else {
        backing_.erase(key);
    }
    // memory_ is untouched here, so an observer must synchronize before it reads.
    if (darwin_ && notifies) darwin_->post(domain_);
}

}  // namespace rivurazi::sim
