/*
 * Forwards each call to one file-backed defaults object, looking at the file again before every
 * read and trying to write each change through before the call returns.
 */
#include "backends/desktop/defaults/file_preferences_domain.h"

namespace rivurazi::desktop {

// The null Darwin centre means no watcher, so reads must check the file themselves; quiet_ is
// declared before file_ because file_ keeps a reference to it.
FilePreferencesDomain::FilePreferencesDomain(const std::string& domain, LogSink& log)
    : file_(domain, quiet_, log, nullptr, FileUserDefaults::Writes::immediate,
            DefaultsFile::Oversized::keepAside) {}

std::optional<Value> FilePreferencesDomain::copyValue(const std::string& key) const {
    // Re-reading costs one file status check unless the file changed.
    file_.synchronize();
    return file_.storedObject(key);
}

void FilePreferencesDomain::setValue(const std::string& key, const std::optional<Value>& value) {
    if (value) {
        file_.set(key, *value);
    } else {
        file_.remove(key);
    }
}

void FilePreferencesDomain::setValues(const ValueMap& values) {
    file_.setValues(values);
}

bool FilePreferencesDomain::synchronize() {
    return file_.synchronize();
}

ValueMap FilePreferencesDomain::values() const {
    file_.synchronize();
    return file_.storedValues();
}

}  // namespace rivurazi::desktop
