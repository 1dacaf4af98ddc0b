#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace rivurazi::widgets {

// Our texts are UTF-8 std::strings; Qt's are QStrings.
[[nodiscard]] inline QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
[[nodiscard]] inline std::string stdText(const QString& text) {
    return text.toStdString();
}

}  // namespace rivurazi::widgets
