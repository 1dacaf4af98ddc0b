// The built program, run as a user would run it without a display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <filesystem>
#include <functional>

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

// A signal in the very first moments of a start still ends through the terminate path: the
// Dock's indicators, left hidden by a crash before, come back on.
TEST_F(ProgramTest, SigtermAtTheVeryStartStillRestoresTheDocksIndicators) {
    run_.writeFile("hidden.json", R"({"dockPreferences": {"show-process-indicators": false}})");
    run_.start({{"RIVURAZI_SCENARIO", run_.path("hidden.json")}, {"RIVURAZI_CAPTURE_AFTER", "60"}});
    ASSERT_TRUE(run_.waitUntilMainRuns());
    run_.terminate();
    ASSERT_EQ(run_.finish(), 0) << run_.err();
    EXPECT_EQ(run_.dockShowsIndicators(), true);
}

// Whatever lies at the settings file's path (a link loop, a FIFO), the program starts, says what
// is wrong, and quits properly; nothing waits for a writer that never comes.
TEST_F(ProgramTest, AnOddSettingsFileIsReportedAndTheProgramRunsOn) {
    const std::filesystem::path settings =
        run_.path("config/rivurazi/app.rivurazi.Rivurazi.json").toStdString();
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* cause;
    };
    const Case cases[] = {
        {"link loop", [&] { std::filesystem::create_symlink(settings.filename(), settings); },
         "Too many levels of symbolic links"},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(settings.parent_path());
        std::filesystem::create_directories(settings.parent_path());
        c.make();
        run_.start({{"RIVURAZI_CAPTURE_AFTER", "0.3"}});
        ASSERT_EQ(run_.finish(), 0) << run_.err();
        EXPECT_NE(run_.err().find(c.cause), std::string::npos) << run_.err();
        EXPECT_EQ(run_.dockShowsIndicators(), true);
    }
}

// The settings file turning into a link loop while the Dock's indicators are hidden: the program
// says so, runs on, and its quit still switches them back on.
TEST_F(ProgramTest, ASettingsFileThatBreaksWhileIndicatorsAreHiddenIsSurvived) {
    ASSERT_EQ(run_.tool({"write", "app.rivurazi.Rivurazi", "indicatorsEnabled", "-bool", "true"}), 0);
    ASSERT_EQ(run_.tool({"write", "app.rivurazi.Rivurazi", "hideAppleIndicators", "-bool", "true"}), 0);
    run_.start({{"RIVURAZI_CAPTURE_AFTER", "60"}});
    ASSERT_TRUE(run_.waitUntil([&] { return run_.dockShowsIndicators() == false; })) << run_.err();
    const std::filesystem::path settings =
        run_.path("config/rivurazi/app.rivurazi.Rivurazi.json").toStdString();
    // Swapped in at once, as an editor saving over it would.
    std::filesystem::create_symlink(settings.filename(), settings.string() + ".new");
    std::filesystem::rename(settings.string() + ".new", settings);
    ASSERT_TRUE(run_.waitForErr("Too many levels of symbolic links")) << run_.err();
    run_.terminate();
    ASSERT_EQ(run_.finish(), 0) << run_.err();
    EXPECT_EQ(run_.dockShowsIndicators(), true);
}

// A scenario must be a plain file: a FIFO would block the start, a device would never end.
TEST_F(ProgramTest, ASpecialFileAsTheScenarioIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(run_.path("fifo.json").toStdString().c_str(), 0600), 0);
    for (const QString& path : {run_.path("fifo.json"), QStringLiteral("/dev/zero")}) {
        run_.start({{"RIVURAZI_SCENARIO", path}});
        EXPECT_EQ(run_.finish(), 2) << path.toStdString();
        EXPECT_NE(run_.err().find("scenario file " + path.toStdString() + ": not a regular file"),
                  std::string::npos)
            << run_.err();
    }
}

// With its single-instance socket unusable, the running program says so once and what it does
// instead; a second start then ends, saying why, rather than run a second program over the Dock.
TEST_F(ProgramTest, AnUnusableSingleInstanceSocketNeverLetsTwoProgramsRun) {
    const QString runtime = run_.path("runtime");
    ASSERT_TRUE(QDir().mkpath(runtime + "/rivurazi"));
    for (const QString& folder : {runtime, runtime + "/rivurazi"})
        ASSERT_EQ(::chmod(folder.toStdString().c_str(), 0700), 0);
    run_.writeFile("runtime/rivurazi/instance.socket", "not a socket");
    // A platform that is not offscreen: an interactive program, not a one-off capture.
    std::map<QString, QString> interactive = {{"QT_QPA_PLATFORM", "minimal"}, {"XDG_RUNTIME_DIR", runtime}};
    run_.start(interactive);
    ASSERT_TRUE(run_.waitForErr("app finished launching")) << run_.err();
    EXPECT_NE(run_.err().find("cannot use the single-instance socket"), std::string::npos) << run_.err();

    testing::ProgramRun second;
    interactive["XDG_CONFIG_HOME"] = run_.path("config");
    second.start(interactive);
    EXPECT_EQ(second.finish(), 1) << second.err();
    EXPECT_NE(second.err().find("another Rivurazi runs but cannot be asked to open its settings"),
              std::string::npos)
        << second.err();
    run_.terminate();
    EXPECT_EQ(run_.finish(), 0) << run_.err();
}

// When the restore at quit cannot be written (here the Dock's preferences file has become a FIFO,
// which is never replaced), the quit says so in one line instead of passing over it.
TEST_F(ProgramTest, ARestoreThatCannotBeWrittenIsSaidAtQuit) {
    run_.writeFile("hidden.json", R"({"dockPreferences": {"show-process-indicators": false}})");
    run_.start({{"RIVURAZI_SCENARIO", run_.path("hidden.json")}, {"RIVURAZI_CAPTURE_AFTER", "60"}});
    ASSERT_TRUE(run_.waitForErr("app finished launching")) << run_.err();
    const std::string dock = run_.path("config/rivurazi/com.apple.dock.json").toStdString();
    ASSERT_EQ(::mkfifo((dock + ".fifo").c_str(), 0600), 0);
    std::filesystem::rename(dock + ".fifo", dock);
    run_.terminate();
    ASSERT_EQ(run_.finish(), 0) << run_.err();
    EXPECT_NE(run_.err().find("the Dock's own indicators could not be switched back on (cannot read " + dock +
                              ": not a regular file)"),
              std::string::npos)
        << run_.err();
}

// The Dock's preferences file pushed past 1 MiB while its indicators are hidden: the quit still
// switches them on, keeping the oversized file aside, and says nothing untrue about it.
TEST_F(ProgramTest, AnOversizedDockDomainNeverKeepsTheIndicatorsOff) {
    ASSERT_EQ(run_.tool({"write", "app.rivurazi.Rivurazi", "hideAppleIndicators", "-bool", "true"}), 0);
    run_.start({{"RIVURAZI_CAPTURE_AFTER", "60"}});
    ASSERT_TRUE(run_.waitUntil([&] { return run_.dockShowsIndicators() == false; })) << run_.err();
    const std::string padding(1100 * 1024, 'j');
    run_.writeFile("dock.new", R"({"show-process-indicators": {"type": "bool", "value": false},
                                   "junk": {"type": "string", "value": ")" +
                                   padding + "\"}}");
    std::filesystem::rename(run_.path("dock.new").toStdString(),
                            run_.path("config/rivurazi/com.apple.dock.json").toStdString());
    run_.terminate();
    ASSERT_EQ(run_.finish(), 0) << run_.err();
    EXPECT_EQ(run_.dockShowsIndicators(), true);
    EXPECT_EQ(run_.err().find("could not be switched back on"), std::string::npos) << run_.err();
    EXPECT_EQ(QDir(run_.path("config/rivurazi")).entryList({"com.apple.dock.json.corrupt-*"}).size(), 1);
}

// A scenario's Dock preferences go into the Dock's file in one write, so many of them start at
// once; a SIGTERM while the start is under way ends it with the Dock's indicators on.
TEST_F(ProgramTest, AScenarioWithManyDockPreferencesStartsAtOnceAndSigtermEndsItsStart) {
    std::string prefs = R"("show-process-indicators": false)";
    for (int i = 0; i < 10000; ++i) prefs += ",\"key" + std::to_string(i) + "\": " + std::to_string(i);
    run_.writeFile("many.json", "{\"dockPreferences\": {" + prefs + "}}");
    run_.start({{"RIVURAZI_SCENARIO", run_.path("many.json")}, {"RIVURAZI_CAPTURE_AFTER", "0"}});
    ASSERT_EQ(run_.finish(), 0) << run_.err();
    EXPECT_NE(run_.readFile("config/rivurazi/com.apple.dock.json").find("\"key9999\""), std::string::npos);
    EXPECT_EQ(run_.dockShowsIndicators(), true);

    run_.start({{"RIVURAZI_SCENARIO", run_.path("many.json")}, {"RIVURAZI_CAPTURE_AFTER", "60"}});
    ASSERT_TRUE(run_.waitUntilMainRuns());
    run_.terminate();
    ASSERT_EQ(run_.finish(), 0) << run_.err();
    EXPECT_EQ(run_.dockShowsIndicators(), true);
}

}  // namespace
}  // namespace rivurazi::desktop
