/*
 * Gives each setting type its name as text; boolean leaves the switch and shares the final return
 * with unlisted values.
 */
#include "settings/setting_row.h"

namespace rivurazi {

std::string_view caseName(SettingType type) {
    switch (type) {
        case SettingType::number:
            return "number";
        case SettingType::text:
            return "text";
        case SettingType::bytes:
            return "bytes";
        case SettingType::boolean:
            break;
    }
    return "boolean";
}

}  // namespace rivurazi
