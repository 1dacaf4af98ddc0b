#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "backends/macos/mac_preferences_domain.h"
#include "platform/main_loop.h"
#include "platform/notification_center.h"
#include "platform/user_defaults.h"

namespace rivurazi::macos {

// The application's own defaults domain through CFPreferences, with registered fallbacks kept in
// memory. A change is seen by the next read at once and written out on a later main-loop turn
// (one write-out per turn, however many changes), and when the object goes.
class MacUserDefaults : public UserDefaults {
  public:
    MacUserDefaults(std::string applicationId, NotificationCenter& center, MainLoop& mainLoop);
    ~MacUserDefaults() override;
    MacUserDefaults(const MacUserDefaults&) = delete;
    MacUserDefaults& operator=(const MacUserDefaults&) = delete;

    std::optional<Value> object(const std::string& key) const override;
    std::optional<Value> storedObject(const std::string& key) const override;
    void set(const std::string& key, const Value& value) override;
    void remove(const std::string& key) override;
    void registerDefaults(const ValueMap& defaults) override;
    bool synchronize() override;

  private:
    void changed();

    MacPreferencesDomain domain_;
    NotificationCenter& center_;
    MainLoop& mainLoop_;
    mutable std::mutex mutex_;
    ValueMap registered_;
    // Shared with the posted write-out, which does nothing once the object is gone.
    std::shared_ptr<bool> writeOutPending_ = std::make_shared<bool>(false);
};

}  // namespace rivurazi::macos
