/*
 * Checks what text the sink puts on its console and which lines it lets through. The tests log
 * through a Logger built over one sink that writes to a temporary file, then compare the file's
 * whole content. Qt's filter rules are shared by the process, so teardown clears them for the next
 * test.
 */
#include "backends/desktop/desktop_log_sink.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <cstdio>
#include <string>

#include "build_config.h"

namespace rivurazi::desktop {
namespace {

// Captures what the sink writes to its console.
class DesktopLogSinkTest : public ::testing::Test {
  protected:
    void TearDown() override {
        QLoggingCategory::setFilterRules({});
        std::fclose(console_);
    }
    // Flushes first so buffered lines reach the read, then returns everything from the start of
    // the file.
    std::string console() {
        std::fflush(console_);
        std::rewind(console_);
        std::string out;
        char buf[512];
        while (auto n = std::fread(buf, 1, sizeof buf, console_)) out.append(buf, n);
        return out;
    }

    // Must stay above the sink: members initialise in declaration order, and the sink's options
    // take this handle.
    std::FILE* console_ = std::tmpfile();
    DesktopLogSink sink_{build::kBundleIdentifier, DesktopLogSink::Options{console_, false}};
};

TEST_F(DesktopLogSinkTest, LinesShowTheirCategoryAndOnlyPublicArguments) {
    Logger log(sink_, build::kBundleIdentifier, "coordinator");
    log.log("refresh requested trigger=%{public}s", std::string("startup"));
    // The unmarked %s comes out as <private>; %{public}d prints 3.
    log.log("read %{public}d items from %s", 3, std::string("com.secret.app"));
    EXPECT_EQ(console(),
              "[coordinator] refresh requested trigger=startup\n"
              "[coordinator] read 3 items from <private>\n");
}

TEST_F(DesktopLogSinkTest, DebugLinesNeedALoggingRule) {
    Logger dots(sink_, build::kBundleIdentifier, "dots");
    dots.debug("dot %{public}d", 1);
    EXPECT_FALSE(sink_.isEnabled("dots", LogLevel::debug));
    EXPECT_TRUE(sink_.isEnabled("dots", LogLevel::defaultLevel));

    // Opens debug for dots alone: background stays off, and dot 1, logged before the rule, is
    // absent.
    QLoggingCategory::setFilterRules("app.rivurazi.Rivurazi.dots.debug=true");
    dots.debug("dot %{public}d", 2);
    EXPECT_FALSE(sink_.isEnabled("background", LogLevel::debug));
    EXPECT_EQ(console(), "[dots] dot 2\n");
}

TEST_F(DesktopLogSinkTest, RulesCanSilenceACategory) {
    QLoggingCategory::setFilterRules("app.rivurazi.Rivurazi.background.info=false");
    Logger(sink_, build::kBundleIdentifier, "background").log("hidden");
    Logger(sink_, build::kBundleIdentifier, "indicators").log("shown");
    EXPECT_EQ(console(), "[indicators] shown\n");
    EXPECT_EQ(sink_.qtCategoryName("background"), "app.rivurazi.Rivurazi.background");
}

TEST_F(DesktopLogSinkTest, PlainLogIsMarkedAsSyslog) {
    // The trailing %s must come out as typed, not as a placeholder.
    sink_.writePlain("login item registration failed: 100%s");
    EXPECT_EQ(console(), "[syslog] login item registration failed: 100%s\n");
}

}  // namespace
}  // namespace rivurazi::desktop
