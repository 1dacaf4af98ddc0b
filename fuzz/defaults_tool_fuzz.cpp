// rivurazi-defaults with any arguments (the input split at NUL bytes) on a configuration folder of
// its own: it ends with one of its three statuses, never crashes, and a value it wrote reads back
// as what it parsed.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "backends/desktop/defaults/defaults_tool.h"

namespace {

char folder[] = "/tmp/rivurazi-defaults-fuzz-XXXXXX";

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void useOwnConfigurationFolder() {
    static bool done = false;
    if (done) return;
    done = true;
    if (!::mkdtemp(folder)) std::abort();
    ::setenv("XDG_CONFIG_HOME", folder, 1);
    std::atexit(removeFolder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rivurazi::desktop;
    useOwnConfigurationFolder();
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back().push_back(static_cast<char>(data[i]));
        }
    }
    std::ostringstream out, err;
    DefaultsTool tool(out, err);
    const int status = tool.run(args);
    if (status != DefaultsTool::kOk && status != DefaultsTool::kFailed && status != DefaultsTool::kBadUsage)
        std::abort();
    if (status != DefaultsTool::kOk && err.str().empty()) std::abort();  // every failure says why
    if (status == DefaultsTool::kOk && args.size() == 5 && args[0] == "write") {
        std::string error;
        auto value = DefaultsTool::parseValue(args[3], args[4], error);
        if (!value) std::abort();
        std::ostringstream readOut, readErr;
        DefaultsTool reader(readOut, readErr);
        if (reader.run({"read", args[1], args[2]}) != DefaultsTool::kOk) std::abort();
        if (readOut.str() != DefaultsTool::describe(*value) + "\n") std::abort();
    }
    return 0;
}
