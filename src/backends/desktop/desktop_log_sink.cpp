/*
 * Filters categorised records through Qt's logging categories and prints those that pass to the
 * console, while plain messages skip the filter and can also go to syslog. Both paths end in
 * writeLine(). Category objects are made on first use under the mutex and kept until the sink
 * goes.
 */
#include "backends/desktop/desktop_log_sink.h"

#include <syslog.h>

#include <QLoggingCategory>

namespace rivurazi::desktop {

struct DesktopLogSink::Category {
    // name is declared before qt, so it is built first and its characters are there when qt takes
    // the pointer.
    explicit Category(std::string n) : name(std::move(n)), qt(name.c_str(), QtInfoMsg) {}
    std::string name;  // QLoggingCategory keeps only the pointer
    QLoggingCategory qt;
};

DesktopLogSink::DesktopLogSink(std::string subsystem) : DesktopLogSink(std::move(subsystem), Options{}) {}

DesktopLogSink::DesktopLogSink(std::string subsystem, Options options)
    : subsystem_(std::move(subsystem)), options_(options), syslogIdent_("rivurazi") {
    if (options_.useSyslog) openlog(syslogIdent_.c_str(), LOG_PID, LOG_USER);
}

DesktopLogSink::~DesktopLogSink() {
    if (options_.useSyslog) closelog();
}

const QLoggingCategory& DesktopLogSink::categoryFor(const std::string& category) const {
    std::lock_guard lock(mutex_);
    auto& slot = categories_[category];
    // The map never drops an entry and each Category sits on the heap, so the returned reference
    // stays valid after the lock is released.
    if (!slot) slot = std::make_unique<Category>(qtCategoryName(category));
    return slot->qt;
}

bool DesktopLogSink::isEnabled(const std::string& category, LogLevel level) const {
    auto& qt = categoryFor(category);
    switch (level) {
        case LogLevel::debug:
            return qt.isDebugEnabled();
        case LogLevel::info:
        case LogLevel::defaultLevel:
            return qt.isInfoEnabled();
        case LogLevel::error:
            return qt.isWarningEnabled();
        case LogLevel::fault:
            return qt.isCriticalEnabled();
    }
    return true;
}

void DesktopLogSink::write(const LogRecord& record) {
    if (!isEnabled(record.category, record.level)) return;
    writeLine(record.category, record.rendered);
}

void DesktopLogSink::writePlain(const std::string& message) {
    // The "%s" keeps percent signs in the message from being read as format directives.
    if (options_.useSyslog) syslog(LOG_NOTICE, "%s", message.c_str());
    writeLine("syslog", message);
}

void DesktopLogSink::writeLine(const std::string& tag, const std::string& message) {
    if (!options_.console) return;
    auto line = "[" + tag + "] " + message + "\n";
    // One call per line keeps lines from different threads whole.
    std::fwrite(line.data(), 1, line.size(), options_.console);
    std::fflush(options_.console);
}

}  // namespace rivurazi::desktop
