#pragma once

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "backends/simulated/call_journal.h"
#include "platform/log.h"

namespace rivurazi::sim {

// Keeps every log line for tests to read. Debug lines are kept only for enabled categories.
class CapturedLog : public LogSink {
  public:
    bool isEnabled(const std::string& category, LogLevel level) const override {
        return level != LogLevel::debug || debugCategories_.count(category) > 0;
    }
    void write(const LogRecord& record) override;
    void writePlain(const std::string& message) override;

    void enableDebug(const std::string& category) { debugCategories_.insert(category); }
    // Echo lines to a stream as "[category] text" (the simulated program uses stderr).
    void echoTo(std::ostream* stream) { echo_ = stream; }
    // Each kept line is also journalled as "log <category>: <text>".
    void setJournal(CallJournal* journal) { journal_ = journal; }

    const std::vector<LogRecord>& records() const { return records_; }
    const std::vector<std::string>& plainLines() const { return plain_; }
    // Rendered lines of one category, in order.
    std::vector<std::string> lines(const std::string& category) const;
    std::size_t count(const std::string& category, const std::string& rendered) const;
    void clear() {
        records_.clear();
        plain_.clear();
    }

  private:
    std::vector<LogRecord> records_;
    std::vector<std::string> plain_;
    std::set<std::string> debugCategories_;
    std::ostream* echo_ = nullptr;
    CallJournal* journal_ = nullptr;
};

}  // namespace rivurazi::sim
