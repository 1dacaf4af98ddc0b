#pragma once

#include <string>

#include "backends/desktop/defaults/file_user_defaults.h"
#include "platform/local_notification_center.h"
#include "platform/preferences_domain.h"

namespace rivurazi::desktop {

// Another application's preferences domain kept in its defaults file beside the program's own,
// so that rivurazi-defaults can read and change it. As on the platform, a read sees what other
// processes wrote. Such a domain holds a few small keys: a file that has grown past the size
// limit is kept aside like a damaged one and started afresh, so the one key the program writes
// (the Dock's indicators, switched back on at quit) never waits on it. Safe to use from any thread.
class FilePreferencesDomain : public PreferencesDomain {
  public:
    FilePreferencesDomain(const std::string& domain, LogSink& log);

    std::optional<Value> copyValue(const std::string& key) const override;
    void setValue(const std::string& key, const std::optional<Value>& value) override;
    bool synchronize() override;
    // Many keys in one write of the file.
    void setValues(const ValueMap& values);

    // The whole domain as it is on disk now.
    ValueMap values() const;

  private:
    // Changes to another application's domain concern nobody in this process.
    LocalNotificationCenter quiet_;
    mutable FileUserDefaults file_;
};

}  // namespace rivurazi::desktop
