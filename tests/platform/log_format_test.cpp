/*
 * Checks how a log format and its arguments become text, and when an argument is evaluated. The
 * table drives renderLogFormat directly; the second test goes through a Logger into a CapturedLog,
 * where a debug line is recorded once its category is enabled.
 */
#include <gtest/gtest.h>

#include "backends/simulated/captured_log.h"
#include "platform/log.h"

namespace rivurazi {
namespace {

struct FormatCase {
    const char* format;
    std::vector<LogArg> args;
    const char* expected;
};

TEST(LogFormat, PublicArgumentsShowAndOthersArePrivate) {
    // A starred precision takes an argument of its own even when the value is private: in
    // distance=%.*f the 2 and the 3.0 are both used up, so the 4 still goes to dots.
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

// An argument given as a callable is called only for a line that is written, and then written
// like the value it gives.
TEST(LogFormat, CallableArgumentsAreBuiltOnlyForLinesThatAreWritten) {
    sim::CapturedLog sink;
    Logger dots(sink, "app", "dots");
    int built = 0;
    auto describe = [&] {
        ++built;
        return std::string("(1.0,2.0,3.0x4.0)");
    };
    dots.debug("icon=%{public}s", describe);
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(sink.records().empty());

    sink.enableDebug("dots");
    dots.debug("icon=%{public}s size=%{public}.*f", describe, 1, [] { return 4.25; });
    EXPECT_EQ(built, 1);
    ASSERT_EQ(sink.records().size(), 1u);
    // 4.25 is exact in binary, so one decimal is a tie and rounds to the even digit, 4.2. The
    // precision 1 is a plain value between two callables.
    EXPECT_EQ(sink.records()[0].rendered, "icon=(1.0,2.0,3.0x4.0) size=4.2");
}

}  // namespace
}  // namespace rivurazi
