/*
 * Reads and writes one application's preferences through CFPreferences, building Core Foundation
 * objects from keys and values on each call. If the application id or a key gave no string, reads
 * return nothing and writes are skipped.
 */
#include "backends/macos/mac_preferences_domain.h"

#include "backends/macos/cf_value.h"

namespace rivurazi::macos {

MacPreferencesDomain::MacPreferencesDomain(std::string applicationId)
    : applicationId_(makeString(applicationId)) {}

std::optional<Value> MacPreferencesDomain::copyValue(const std::string& key) const {
    auto name = makeString(key);
    if (!name || !applicationId_) return std::nullopt;
    CFOwned<CFPropertyListRef> value(CFPreferencesCopyAppValue(name.get(), applicationId_.get()));
    return valueOf(value.get());
}

void MacPreferencesDomain::setValue(const std::string& key, const std::optional<Value>& value) {
    auto name = makeString(key);
    if (!name || !applicationId_) return;
    // No value removes the key.
    CFOwned<CFPropertyListRef> plist;
    if (value) {
        plist = propertyListOf(*value);
        // A value with no property list form stops here: a null passed on would remove the key
        // instead.
        if (!plist) return;
    }
    CFPreferencesSetAppValue(name.get(), plist.get(), applicationId_.get());
}

bool MacPreferencesDomain::synchronize() {
    return applicationId_ && CFPreferencesAppSynchronize(applicationId_.get());
}

}  // namespace rivurazi::macos
