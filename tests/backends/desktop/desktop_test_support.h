/*
 * Lets tests wait on the real Qt event loop and keep their settings files in a temporary folder.
 * The fixture points XDG_CONFIG_HOME there before the test body, and a tool it launches inherits
 * the variable. A derived fixture that overrides SetUp or TearDown must call these as well.
 */
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

namespace rivurazi::desktop::testing {

inline constexpr int kPatienceMs = 10000;

// Spins the real event loop until `done` holds, for at most kPatienceMs.
template <typename Pred>
bool waitFor(Pred done) {
    // False means the time ran out, so callers need to check the result.
    return QTest::qWaitFor(done, kPatienceMs);
}

// Gives each test its own empty XDG_CONFIG_HOME.
class FreshConfigHome : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        previous_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", previous_); }

    std::filesystem::path configHome() const { return home_.path().toStdString(); }
    std::filesystem::path folder() const { return configHome() / "rivurazi"; }
    // Domain "com.apple.dock" gives rivurazi/com.apple.dock.json under the temporary home.
    std::filesystem::path fileOf(const std::string& domain) const { return folder() / (domain + ".json"); }

    struct ToolRun {
        int exitCode = -1;
        std::string out;
        std::string err;
    };
    // Runs the built rivurazi-defaults with this test's XDG_CONFIG_HOME.
    ToolRun runTool(const std::vector<std::string>& args) const {
        QProcess process;
        QStringList list;
        for (auto& a : args) list << QString::fromStdString(a);
        process.start(RIVURAZI_DEFAULTS_TOOL, list);
        ToolRun run;
        // A tool that fails to start, overruns the wait or crashes yields the untouched result:
        // exit code -1 and no text.
        if (!process.waitForFinished(kPatienceMs) || process.exitStatus() != QProcess::NormalExit) return run;
        run.exitCode = process.exitCode();
        run.out = process.readAllStandardOutput().toStdString();
        run.err = process.readAllStandardError().toStdString();
        return run;
    }

  private:
    QTemporaryDir home_;
    QByteArray previous_;
};

}  // namespace rivurazi::desktop::testing
