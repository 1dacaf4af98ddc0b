/*
 * Stores log records and plain messages in two separate lists, echoing both to a stream if one is
 * set; only records go to the journal. write() does not consult isEnabled(), so a caller that
 * skips that check gets its debug lines kept too.
 */
#include "backends/simulated/captured_log.h"

#include <ostream>

namespace rivurazi::sim {

void CapturedLog::write(const LogRecord& record) {
    records_.push_back(record);
    if (journal_) journal_->record("log " + record.category + ": " + record.rendered);
    if (echo_) *echo_ << "[" << record.category << "] " << record.rendered << std::endl;
}

void CapturedLog::writePlain(const std::string& message) {
    plain_.push_back(message);
    if (echo_) *echo_ << "[syslog] " << message << std::endl;
}

std::vector<std::string> CapturedLog::lines(const std::string& category) const {
    std::vector<std::string> out;
    for (auto& r : records_)
        if (r.category == category) out.push_back(r.rendered);
    return out;
}

// Counts exact matches of both category and rendered text.
std::size_t CapturedLog::count(const std::string& category, const std::string& rendered) const {
    std::size_t n = 0;
    for (auto& r : records_) n += (r.category == category && r.rendered == rendered) ? 1 : 0;
    return n;
}

}  // namespace rivurazi::sim
