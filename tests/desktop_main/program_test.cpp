// The built program, run as a user would run it without a display.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "build_config.h"
#include "desktop_main/program_run.h"

namespace rivurazi::desktop {
namespace {

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(run_.isReady()); }
    testing::ProgramRun run_;
};

// The capture shows the scenario's screen, is announced on standard output, and the program
// then quits through its terminate path, putting the Dock's indicators back on.
TEST_F(ProgramTest, CaptureWritesThePrimaryScreenAndQuitsCleanly) {
    run_.writeFile("screen.json", R"({"screens": [{"frame": [0, 0, 1280, 800]}],
                                      "dockPreferences": {"show-process-indicators": false}})");
    run_.start({{"RIVURAZI_SCENARIO", run_.path("screen.json")},
                {"RIVURAZI_CAPTURE", run_.path("shots/first.png")},
                {"RIVURAZI_CAPTURE_AFTER", "0.5"}});
    ASSERT_EQ(run_.finish(), 0) << run_.err();
    EXPECT_EQ(run_.out(), run_.path("shots/first.png").toStdString() + "\n");
    QImage shot(run_.path("shots/first.png"));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(1280, 800));
    EXPECT_NE(run_.err().find("[coordinator] app finished launching"), std::string::npos) << run_.err();
    EXPECT_EQ(run_.dockShowsIndicators(), true);
    // Every line on standard error is the program's own "[category] message".
    std::istringstream lines(run_.err());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("QStandardPaths:", 0) == 0) continue;  // Qt's own remark about the session
        EXPECT_EQ(line.front(), '[') << line;
    }
}

TEST_F(ProgramTest, WithoutACapturePathTheDefaultOneIsUsed) {
    run_.start({{"RIVURAZI_CAPTURE_AFTER", "0"}});
    ASSERT_EQ(run_.finish(), 0) << run_.err();
    EXPECT_EQ(run_.out(), "out/rivurazi.png\n");
    EXPECT_EQ(QImage(run_.path("out/rivurazi.png")).size(), QSize(1440, 900));
}

// SIGTERM quits the way the Quit command does: the Dock's own indicators come back on even
// though the program was stopped from outside.
TEST_F(ProgramTest, SigtermRunsTheTerminatePath) {
    run_.writeFile("hidden.json", R"({"dockPreferences": {"show-process-indicators": false}})");
    run_.start({{"RIVURAZI_SCENARIO", run_.path("hidden.json")}, {"RIVURAZI_CAPTURE_AFTER", "60"}});
    ASSERT_TRUE(run_.waitForErr("app finished launching")) << run_.err();
    run_.terminate();
    ASSERT_EQ(run_.finish(), 0) << run_.err();
    EXPECT_TRUE(run_.out().empty()) << run_.out();
    EXPECT_FALSE(QFile::exists(run_.path("out/rivurazi.png")));
    EXPECT_EQ(run_.dockShowsIndicators(), true);
}

// Settings are written behind the main thread; what the launch stored (the login item's first-run
// flag) is on disk once SIGTERM has ended the program, however soon after launching it came.
TEST_F(ProgramTest, SettingsStoredAtLaunchAreOnDiskAfterSigterm) {
    run_.start({{"RIVURAZI_CAPTURE_AFTER", "60"}});
    ASSERT_TRUE(run_.waitForErr("app finished launching")) << run_.err();
    run_.terminate();
    ASSERT_EQ(run_.finish(), 0) << run_.err();
    const auto domain = run_.readFile(QString("config/rivurazi/") + build::kBundleIdentifier + ".json");
    EXPECT_NE(domain.find("\"didSetDefaultLoginItem\""), std::string::npos) << domain;
}

// Bad input stops the program before it starts, with a message saying what is wrong.
TEST_F(ProgramTest, BadInputIsReportedAndNothingStarts) {
    run_.writeFile("broken.json", "{\"dock\": {\"tiles\": [{\"runing\": true}]}}");
    struct Case {
        const char* name;
        std::map<QString, QString> vars;
        const char* message;
    };
    const Case cases[] = {
        {"delay", {{"RIVURAZI_CAPTURE_AFTER", "soon"}}, "RIVURAZI_CAPTURE_AFTER: expected a number"},
        {"missing scenario", {{"RIVURAZI_SCENARIO", run_.path("nowhere.json")}}, "cannot read scenario file"},
        {"scenario folder", {{"RIVURAZI_SCENARIO", run_.folder()}}, "is a folder"},
        {"misspelt member",
         {{"RIVURAZI_SCENARIO", run_.path("broken.json")}},
         "dock.tiles[0].runing: unknown member"},
    };
    for (const auto& c : cases) {
        run_.start(c.vars);
        EXPECT_EQ(run_.finish(), 2) << c.name;
        EXPECT_NE(run_.err().find(c.message), std::string::npos) << c.name << ": " << run_.err();
        EXPECT_FALSE(QFile::exists(run_.path("config/rivurazi/com.apple.dock.json"))) << c.name;
    }
}

// A capture that cannot be written is a failure, said so, and the program still quits properly.
TEST_F(ProgramTest, CaptureThatCannotBeWrittenFails) {
    run_.writeFile("file", "");
    run_.start({{"RIVURAZI_CAPTURE", run_.path("file/shot.png")}, {"RIVURAZI_CAPTURE_AFTER", "0"}});
    EXPECT_EQ(run_.finish(), 1);
    EXPECT_NE(run_.err().find("capture failed"), std::string::npos) << run_.err();
    EXPECT_EQ(run_.dockShowsIndicators(), true);
}

}  // namespace
}  // namespace rivurazi::desktop
