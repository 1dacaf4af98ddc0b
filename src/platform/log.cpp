/*
 * Turns a printf-style format and typed arguments into log text, hiding what is not marked public.
 * Logger::emit packs the call into a LogRecord, has renderLogFormat fill in the text and passes
 * the record to the sink. The level is not tested here: Logger::write does that before calling
 * emit. renderLogFormat makes one pass over the format with a cursor into the arguments, and
 * formatArg prints each public value that is not shown as a bool.
 */
#include "platform/log.h"

#include <cstdio>

namespace rivurazi {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::debug:
            return "debug";
        case LogLevel::info:
            return "info";
        case LogLevel::defaultLevel:
            return "default";
        case LogLevel::error:
            return "error";
        case LogLevel::fault:
            return "fault";
    }
    return "default";
}

namespace {

// The stored type picks the branch, and conv only adjusts it, so a mismatch converts instead of
// misreading memory: integer 3 under 'f' gives "3.000000". Strings ignore both conv and precision.
std::string formatArg(const LogArg& arg, char conv, int precision) {
    char buf[64];
    if (auto i = std::get_if<std::int64_t>(&arg)) {
        if (conv == 'f') {
            std::snprintf(buf, sizeof buf, "%.*f", precision < 0 ? 6 : precision, static_cast<double>(*i));
        } else {
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(*i));
        }
        return buf;
    }
    if (auto d = std::get_if<double>(&arg)) {
        if (conv == 'd' || conv == 'u') {
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(*d));
        } else if (conv == 'f') {
            std::snprintf(buf, sizeof buf, "%.*f", precision < 0 ? 6 : precision, *d);
        } else {
            std::snprintf(buf, sizeof buf, "%g", *d);
        }
        return buf;
    }
    return std::get<std::string>(arg);
}

}  // namespace

std::string renderLogFormat(std::string_view format, const std::vector<LogArg>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%') {
            out.push_back(c);
            continue;
        }
        // j scans ahead while i stays on the '%', so an unfinished or unknown specifier can be
        // copied out whole.
        std::size_t j = i + 1;
        if (j < format.size() && format[j] == '%') {
            out.push_back('%');
            i = j;
            continue;
        }
        bool isPublic = false;
        bool asBool = false;
        if (j < format.size() && format[j] == '{') {
            auto close = format.find('}', j);
            if (close == std::string_view::npos) {
                out.append(format.substr(i));
                break;
            }
            // Comma-separated modifiers, e.g. {public} or {bool,public}.
            std::string_view mods = format.substr(j + 1, close - j - 1);
            while (!mods.empty()) {
                auto comma = mods.find(',');
                auto mod = mods.substr(0, comma);
                if (mod == "public") isPublic = true;
                if (mod == "bool") asBool = true;
                mods = comma == std::string_view::npos ? std::string_view{} : mods.substr(comma + 1);
            }
            j = close + 1;
        }
        // -1 means no precision was given; formatArg then uses 6 for 'f'.
        int precision = -1;
        if (j < format.size() && format[j] == '.') {
            ++j;
            if (j < format.size() && format[j] == '*') {
                // The precision is the next argument.
                ++j;
                // Stays 6 if the argument is absent or not an integer. The argument is used up
                // either way.
                precision = 6;
                if (next < args.size()) {
                    if (auto p = std::get_if<std::int64_t>(&args[next])) precision = static_cast<int>(*p);
                    ++next;
                }
            } else {
                // Digits build up in decimal: ".12" goes 0, 1, 12. A bare "." leaves 0.
                precision = 0;
                while (j < format.size() && format[j] >= '0' && format[j] <= '9')
                    precision = precision * 10 + (format[j++] - '0');
            }
        }
        while (j < format.size() && (format[j] == 'l' || format[j] == 'z' || format[j] == 'q')) ++j;
        // The format ended inside a specifier, so its text is kept as written: "50%" stays "50%".
        if (j >= format.size()) {
            out.append(format.substr(i));
            break;
        }
        char conv = format[j];
        // An unknown conversion is copied literally and takes no value argument.
        if (conv != 'd' && conv != 'i' && conv != 'u' && conv != 's' && conv != '@' && conv != 'f' &&
            conv != 'g') {
            out.append(format.substr(i, j - i + 1));
            i = j;
            continue;
        }
        if (conv == 'i') conv = 'd';
        if (next >= args.size()) {
            out.append("<missing>");
        } else if (!isPublic) {
            // The hidden argument must still be skipped, or later specifiers would shift: "%d
            // %{public}d" with 7 and 8 gives "<private> 8".
            out.append("<private>");
            ++next;
        } else if (asBool) {
            auto* i = std::get_if<std::int64_t>(&args[next++]);
            out.append(i && *i != 0 ? "true" : "false");
        } else {
            out.append(formatArg(args[next++], conv, precision));
        }
        i = j;
    }
    return out;
}

void Logger::emit(LogLevel level, std::string_view format, std::vector<LogArg> args) const {
    // The arguments are moved into the record, so rendering has to read record.args.
    LogRecord record{subsystem_, category_, level, std::string(format), std::move(args), {}};
    record.rendered = renderLogFormat(record.format, record.args);
    sink_->write(record);
}

}  // namespace rivurazi
