// The built program, run as a user would run it without a display.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <fstream>

#include "platform/desktop/desktop_test_support.h"

namespace rivurazi::desktop {
namespace {

constexpr int kRunPatienceMs = 30000;

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path(const QString& name) const { return dir_.filePath(name); }
    void writeFile(const QString& name, const std::string& text) const {
        std::ofstream(path(name).toStdString()) << text;
    }
    // Starts build/rivurazi offscreen with its own configuration folder.
    void start(const std::map<QString, QString>& vars) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", path("config"));
        for (auto& [k, v] : vars) env.insert(k, v);
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(dir_.path());
        process_.start(RIVURAZI_PROGRAM, {});
        ASSERT_TRUE(process_.waitForStarted(kRunPatienceMs));
    }
    int finish() {
        if (!process_.waitForFinished(kRunPatienceMs) || process_.exitStatus() != QProcess::NormalExit)
            return -1;
        out_ += process_.readAllStandardOutput().toStdString();
        err_ += process_.readAllStandardError().toStdString();
        return process_.exitCode();
    }
    bool waitForErr(const std::string& text) {
        return testing::waitFor([&] {
            err_ += process_.readAllStandardError().toStdString();
            return err_.find(text) != std::string::npos;
        });
    }
    std::string dockDomain() const {
        std::ifstream in(path("config/rivurazi/com.apple.dock.json").toStdString());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool showsIndicators(const std::string& domain, bool value) {
        auto at = domain.find("\"show-process-indicators\"");
        if (at == std::string::npos) return false;
        return domain.find(value ? "\"value\": true" : "\"value\": false", at) < domain.find('}', at);
    }

    QTemporaryDir dir_;
    QProcess process_;
    std::string out_, err_;
};

// The capture shows the scenario's screen, is announced on standard output, and the program
// then quits through its terminate path, putting the Dock's indicators back on.
TEST_F(ProgramTest, CaptureWritesThePrimaryScreenAndQuitsCleanly) {
    writeFile("screen.json", R"({"screens": [{"frame": [0, 0, 1280, 800]}],
                                 "dockPreferences": {"show-process-indicators": false}})");
    start({{"RIVURAZI_SCENARIO", path("screen.json")},
           {"RIVURAZI_CAPTURE", path("shots/first.png")},
           {"RIVURAZI_CAPTURE_AFTER", "0.5"}});
    ASSERT_EQ(finish(), 0) << err_;
    EXPECT_EQ(out_, path("shots/first.png").toStdString() + "\n");
    QImage shot(path("shots/first.png"));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(1280, 800));
    EXPECT_NE(err_.find("[coordinator] app finished launching"), std::string::npos) << err_;
    EXPECT_TRUE(showsIndicators(dockDomain(), true)) << dockDomain();
    // Every line on standard error is the program's own "[category] message".
    std::istringstream lines(err_);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("QStandardPaths:", 0) == 0) continue;  // Qt's own remark about the session
        EXPECT_EQ(line.front(), '[') << line;
    }
}

TEST_F(ProgramTest, WithoutACapturePathTheDefaultOneIsUsed) {
    start({{"RIVURAZI_CAPTURE_AFTER", "0"}});
    ASSERT_EQ(finish(), 0) << err_;
    EXPECT_EQ(out_, "out/rivurazi.png\n");
    EXPECT_EQ(QImage(path("out/rivurazi.png")).size(), QSize(1440, 900));
}

// SIGTERM quits the way the Quit command does: the Dock's own indicators come back on even
// though the program was stopped from outside.
TEST_F(ProgramTest, SigtermRunsTheTerminatePath) {
    writeFile("hidden.json", R"({"dockPreferences": {"show-process-indicators": false}})");
    start({{"RIVURAZI_SCENARIO", path("hidden.json")}, {"RIVURAZI_CAPTURE_AFTER", "60"}});
    ASSERT_TRUE(waitForErr("app finished launching")) << err_;
    EXPECT_TRUE(showsIndicators(dockDomain(), false)) << dockDomain();
    ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
    ASSERT_EQ(finish(), 0) << err_;
    EXPECT_TRUE(out_.empty()) << out_;
    EXPECT_FALSE(QFile::exists(path("out/rivurazi.png")));
    EXPECT_TRUE(showsIndicators(dockDomain(), true)) << dockDomain();
}

// Bad input stops the program before it starts, with a message saying what is wrong.
TEST_F(ProgramTest, BadInputIsReportedAndNothingStarts) {
    writeFile("broken.json", "{\"dock\": {\"tiles\": [{\"runing\": true}]}}");
    struct Case {
        const char* name;
        std::map<QString, QString> vars;
        const char* message;
    };
    const Case cases[] = {
        {"delay", {{"RIVURAZI_CAPTURE_AFTER", "soon"}}, "RIVURAZI_CAPTURE_AFTER: expected a number"},
        {"missing scenario", {{"RIVURAZI_SCENARIO", path("nowhere.json")}}, "cannot read scenario file"},
        {"scenario folder", {{"RIVURAZI_SCENARIO", dir_.path()}}, "is a folder"},
        {"misspelt member",
         {{"RIVURAZI_SCENARIO", path("broken.json")}},
         "dock.tiles[0].runing: unknown member"},
    };
    for (const auto& c : cases) {
        out_.clear();
        err_.clear();
        start(c.vars);
        EXPECT_EQ(finish(), 2) << c.name;
        EXPECT_NE(err_.find(c.message), std::string::npos) << c.name << ": " << err_;
        EXPECT_FALSE(QFile::exists(path("config/rivurazi/com.apple.dock.json"))) << c.name;
    }
}

// A capture that cannot be written is a failure, said so, and the program still quits properly.
TEST_F(ProgramTest, CaptureThatCannotBeWrittenFails) {
    writeFile("file", "");
    start({{"RIVURAZI_CAPTURE", path("file/shot.png")}, {"RIVURAZI_CAPTURE_AFTER", "0"}});
    EXPECT_EQ(finish(), 1);
    EXPECT_NE(err_.find("capture failed"), std::string::npos) << err_;
    EXPECT_TRUE(showsIndicators(dockDomain(), true));
}

}  // namespace
}  // namespace rivurazi::desktop
