#include "backends/macos/posix_process_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rivurazi::macos {
namespace {

// Real, harmless programs of this machine: the runner is plain POSIX.
TEST(PosixProcessRunnerTest, ReportsTheExitStatusOrThatNothingStarted) {
    const struct {
        std::string program;
        std::vector<std::string> arguments;
        std::optional<int> status;
    } cases[] = {
        {"/bin/true", {}, 0},
        {"/bin/false", {}, 1},
        {"/nonexistent/program", {}, std::nullopt},
        // The arguments arrive as they are: a shell would have split and interpreted them.
        {"/usr/bin/test", {"a b;$(exit 3)", "=", "a b;$(exit 3)"}, 0},
        {"/bin/sh", {"-c", "kill -TERM $$"}, 128 + 15},
    };
    PosixProcessRunner runner;
    for (auto& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(runner.run(c.program, c.arguments), c.status);
    }
}

// A program that writes more than a pipe holds still runs to its end.
TEST(PosixProcessRunnerTest, DrainsWhatTheProgramWrites) {
    PosixProcessRunner runner;
    EXPECT_EQ(runner.run("/bin/sh", {"-c", "seq 1 300000; seq 1 300000 >&2"}), 0);
}

TEST(PosixProcessRunnerTest, TheProgramReadsNothingFromOurStandardInput) {
    PosixProcessRunner runner;
    // cat ends at once on /dev/null instead of waiting for a terminal.
    EXPECT_EQ(runner.run("/bin/cat", {}), 0);
}

}  // namespace
}  // namespace rivurazi::macos
