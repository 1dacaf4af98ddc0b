#pragma once

#include <string>

#include "platform/desktop/defaults/file_user_defaults.h"
#include "platform/local_notification_center.h"
#include "platform/preferences_domain.h"

namespace rivurazi::desktop {

// Another application's preferences domain kept in its defaults file beside the program's own,
// so that rivurazi-defaults can read and change it. As on the platform, a read sees what other
// processes wrote. Safe to use from any thread.
class FilePreferencesDomain : public PreferencesDomain {
  public:
    FilePreferencesDomain(const std::string& domain, LogSink& log);

    std::optional<Value> copyValue(const std::string& key) const override;
    void setValue(const std::string& key, const std::optional<Value>& value) override;
    bool synchronize() override;

    // The whole domain as it is on disk now.
    ValueMap values() const;

  private:
    // Changes to another application's domain concern nobody in this process.
    LocalNotificationCenter quiet_;
    mutable FileUserDefaults file_;
};

}  // namespace rivurazi::desktop
