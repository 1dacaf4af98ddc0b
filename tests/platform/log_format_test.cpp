#include <gtest/gtest.h>

#include "platform/log.h"

namespace rivurazi {
namespace {

struct FormatCase {
    const char* format;
    std::vector<LogArg> args;
    const char* expected;
};

TEST(LogFormat, PublicArgumentsShowAndOthersArePrivate) {
    const std::vector<FormatCase> cases = {
        {"refresh requested trigger=%{public}s",
         {std::string("startup")},
         "refresh requested trigger=startup"},
        {"dock PID %d -> %{public}d", {std::int64_t(500), std::int64_t(612)}, "dock PID <private> -> 612"},
        {"value %s", {std::string("secret")}, "value <private>"},
        {"distance=%.*f dots=%{public}ld",
         {std::int64_t(2), 3.0, std::int64_t(4)},
         "distance=<private> dots=4"},
        {"ideal=(%{public}.*f)", {std::int64_t(1), 17.24}, "ideal=(17.2)"},
        {"distance=%{public}.2f dots=%{public}ld", {3.0, std::int64_t(4)}, "distance=3.00 dots=4"},
        {"clamped=%{bool,public}d", {std::int64_t(1)}, "clamped=true"},
        {"clamped=%{bool}d", {std::int64_t(0)}, "clamped=<private>"},
        {"100%% done", {}, "100% done"},
        {"missing %{public}s", {}, "missing <missing>"},
        {"no args", {}, "no args"},
    };
    for (const auto& c : cases) EXPECT_EQ(renderLogFormat(c.format, c.args), c.expected) << c.format;
}

}  // namespace
}  // namespace rivurazi
