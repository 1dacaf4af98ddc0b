#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "backends/desktop/defaults/defaults_file.h"
#include "platform/value.h"

namespace rivurazi::desktop {

// rivurazi-defaults: reads, writes and deletes typed values in the program's defaults domains,
// as another process would, and restarts the running program's Dock, as "killall Dock" does on
// the platform. `run` takes the arguments after the program name.
class DefaultsTool {
  public:
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    static constexpr int kBadUsage = 2;

    // Asks the running program to restart its Dock; nothing when it did, else why not.
    using DockRestarter = std::function<std::optional<std::string>()>;

    DefaultsTool(std::ostream& out, std::ostream& err, DockRestarter restartDock = {})
        : out_(out), err_(err), restartDock_(std::move(restartDock)) {}
    int run(const std::vector<std::string>& args);

    static std::string usage();
    static std::vector<std::string> knownDomains();
    // The text `read` prints for one value.
    static std::string describe(const Value& value);
    // Parses the value of `write` for a type flag such as "-int"; the error says why not.
    static std::optional<Value> parseValue(const std::string& typeFlag, const std::string& text,
                                           std::string& error);

  private:
    int read(const std::vector<std::string>& args);
    int write(const std::vector<std::string>& args);
    int remove(const std::vector<std::string>& args);
    int restartDock(const std::vector<std::string>& args);
    bool checkDomain(const std::string& domain);
    static std::optional<DefaultsFile> openDomain(const std::string& domain);
    void warnIfOversized(const DefaultsFile& file, const DefaultsReadResult& current);
    int badUsage(const std::string& message);
    int failed(const std::string& message);

    std::ostream& out_;
    std::ostream& err_;
    DockRestarter restartDock_;
};

}  // namespace rivurazi::desktop
