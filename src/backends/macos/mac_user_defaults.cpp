/*
 * Layers registered fallbacks over a stored preferences domain: a read tries the domain first and
 * the in-memory map second. Each set or remove goes to the domain at once, then through changed(),
 * which schedules one write-out and posts the notification. The mutex guards only the registered
 * map.
 */
#include "backends/macos/mac_user_defaults.h"

namespace rivurazi::macos {

MacUserDefaults::MacUserDefaults(std::string applicationId, NotificationCenter& center, MainLoop& mainLoop)
    : domain_(std::move(applicationId)), center_(center), mainLoop_(mainLoop) {}

MacUserDefaults::~MacUserDefaults() {
    // The posted write-out does nothing after destruction, so changes still pending are written
    // here.
    if (*writeOutPending_) domain_.synchronize();
}

std::optional<Value> MacUserDefaults::object(const std::string& key) const {
    if (auto stored = storedObject(key)) return stored;
    std::lock_guard lock(mutex_);
    if (auto it = registered_.find(key); it != registered_.end()) return it->second;
    return std::nullopt;
}

std::optional<Value> MacUserDefaults::storedObject(const std::string& key) const {
    return domain_.copyValue(key);
}

void MacUserDefaults::set(const std::string& key, const Value& value) {
    domain_.setValue(key, value);
    changed();
}

void MacUserDefaults::remove(const std::string& key) {
    domain_.setValue(key, std::nullopt);
    changed();
}

void MacUserDefaults::registerDefaults(const ValueMap& defaults) {
    std::lock_guard lock(mutex_);
    for (auto& [key, value] : defaults) registered_.insert_or_assign(key, value);
}

bool MacUserDefaults::synchronize() {
    *writeOutPending_ = false;
    return domain_.synchronize();
}

void MacUserDefaults::changed() {
    if (!*writeOutPending_) {
        *writeOutPending_ = true;
        std::weak_ptr<bool> pending = writeOutPending_;
        mainLoop_.post([this, pending] {
            // The flag is looked up before `this` is used. An explicit synchronize() in the
            // meantime has cleared it, so the turn has nothing to write.
            auto flag = pending.lock();
            if (flag && *flag) synchronize();
        });
    }
    center_.post(Notification{kUserDefaultsDidChangeNotification, static_cast<UserDefaults*>(this), {}});
}

}  // namespace rivurazi::macos
