#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace rivurazi {

enum class LogLevel { debug, info, defaultLevel, error, fault };
const char* logLevelName(LogLevel level);

using LogArg = std::variant<std::int64_t, double, std::string>;

// One line of the categorised log. `rendered` is the text as the log shows it: arguments whose
// format specifier is not marked `%{public}` appear as "<private>".
struct LogRecord {
    std::string subsystem;
    std::string category;
    LogLevel level = LogLevel::defaultLevel;
    std::string format;
    std::vector<LogArg> args;
    std::string rendered;
};

// Renders a printf-style format with os_log privacy markers: %d %ld %u %s %@ %f %.Nf %%, each
// optionally prefixed with {public} or {private}. Missing arguments render as "<missing>".
std::string renderLogFormat(std::string_view format, const std::vector<LogArg>& args);

// Where log lines go: the categorised log and the plain system log.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual bool isEnabled(const std::string& category, LogLevel level) const = 0;
    virtual void write(const LogRecord& record) = 0;
    // The plain (uncategorised) system log.
    virtual void writePlain(const std::string& message) = 0;
};

// A categorised logger, cheap to copy. Arguments are turned into text only for a line that is
// written; an argument given as a callable (`[&] { return describe(x); }`) is not even called
// for a line that is not.
class Logger {
  public:
    Logger(LogSink& sink, std::string subsystem, std::string category)
        : sink_(&sink), subsystem_(std::move(subsystem)), category_(std::move(category)) {}

    template <typename... A>
    void log(std::string_view format, A&&... args) const {
        write(LogLevel::defaultLevel, format, std::forward<A>(args)...);
    }
    template <typename... A>
    void debug(std::string_view format, A&&... args) const {
        write(LogLevel::debug, format, std::forward<A>(args)...);
    }

    [[nodiscard]] bool isEnabled(LogLevel level) const { return sink_->isEnabled(category_, level); }
    const std::string& category() const { return category_; }

  private:
    template <typename... A>
    void write(LogLevel level, std::string_view format, A&&... args) const {
        if (!isEnabled(level)) return;
        emit(level, format, {toArg(std::forward<A>(args))...});
    }
    template <typename T>
    static LogArg toArg(T&& v) {
        using D = std::decay_t<T>;
        if constexpr (std::is_invocable_v<D&>) {
            return toArg(v());
        } else if constexpr (std::is_same_v<D, bool>) {
            return LogArg(std::int64_t(v ? 1 : 0));
        } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
            return LogArg(static_cast<std::int64_t>(v));
        } else if constexpr (std::is_floating_point_v<D>) {
            return LogArg(static_cast<double>(v));
        } else {
            return LogArg(std::string(std::forward<T>(v)));
        }
    }
    void emit(LogLevel level, std::string_view format, std::vector<LogArg> args) const;

    LogSink* sink_;
    std::string subsystem_;
    std::string category_;
};

}  // namespace rivurazi
