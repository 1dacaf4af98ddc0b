#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/log.h"

class QLoggingCategory;

namespace rivurazi::desktop {

// The categorised log on the desktop. Each category is a Qt logging category named
// "<subsystem>.<category>", which decides what is enabled (debug lines are off unless enabled,
// e.g. QT_LOGGING_RULES="app.rivurazi.Rivurazi.dots.debug=true"). Enabled lines are written once
// to the console as "[<category>] <message>". The plain log goes to syslog and the console as
// "[syslog] <message>". Safe to use from any thread.
class DesktopLogSink : public LogSink {
  public:
    struct Options {
        std::FILE* console = stderr;
        bool useSyslog = true;
    };
    explicit DesktopLogSink(std::string subsystem);
    DesktopLogSink(std::string subsystem, Options options);
    ~DesktopLogSink() override;
    DesktopLogSink(const DesktopLogSink&) = delete;
    DesktopLogSink& operator=(const DesktopLogSink&) = delete;

    bool isEnabled(const std::string& category, LogLevel level) const override;
    void write(const LogRecord& record) override;
    void writePlain(const std::string& message) override;

    std::string qtCategoryName(const std::string& category) const { return subsystem_ + "." + category; }

  private:
    struct Category;
    const QLoggingCategory& categoryFor(const std::string& category) const;
    void writeLine(const std::string& tag, const std::string& message);

    std::string subsystem_;
    Options options_;
    std::string syslogIdent_;  // syslog keeps the pointer, so it lives as long as the sink
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::unique_ptr<Category>> categories_;
};

}  // namespace rivurazi::desktop
