#pragma once

#include <string>

#include "backends/macos/cf_owned.h"
#include "platform/preferences_domain.h"

namespace rivurazi::macos {

// Another application's preferences domain (the Dock's "com.apple.dock") through CFPreferences,
// for the current user on any host. Safe to use from any thread, as CFPreferences is.
class MacPreferencesDomain : public PreferencesDomain {
  public:
    explicit MacPreferencesDomain(std::string applicationId);

    std::optional<Value> copyValue(const std::string& key) const override;
    void setValue(const std::string& key, const std::optional<Value>& value) override;
    bool synchronize() override;

  private:
    CFOwned<CFStringRef> applicationId_;
};

}  // namespace rivurazi::macos
