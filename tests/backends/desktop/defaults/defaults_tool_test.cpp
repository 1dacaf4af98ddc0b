/*
 * Drives the defaults command line tool and checks its exit status, output and messages against
 * what lands in the domain's file. Most tests go through runTool, while those that need raw bytes
 * or many commands call DefaultsTool::run in this process with string streams. What the tool
 * writes is read back through FileUserDefaults, and what the program writes is read and deleted
 * through the tool, so both sides must agree on the file. The restart-dock test also needs a live
 * SingleInstance here to answer the tool over its socket.
 */
#include "backends/desktop/defaults/defaults_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <limits>
#include <sstream>

#include "backends/desktop/defaults/file_user_defaults.h"
#include "backends/desktop/desktop_notification_center.h"
#include "backends/desktop/desktop_test_support.h"
#include "backends/desktop/shell/single_instance.h"
#include "backends/simulated/captured_log.h"
#include "build_config.h"

namespace rivurazi::desktop {
namespace {

constexpr const char* kApp = build::kBundleIdentifier;

class DefaultsToolTest : public testing::FreshConfigHome {};

TEST_F(DefaultsToolTest, TypedWritesReadBackInTheProgramAndThroughTheTool) {
    // The printed text can differ from the one written: YES comes back as true, 00FF7f in lower
    // case, and the float 3 without a decimal point.
    struct Case {
        const char* key;
        const char* flag;
        const char* text;
        Value expected;
        const char* printed;
    };
    const Case cases[] = {
        {"b1", "-bool", "YES", Value(true), "true"},
        {"b2", "-bool", "0", Value(false), "false"},
        {"i", "-int", "-9223372036854775808", Value(std::numeric_limits<std::int64_t>::min()),
         "-9223372036854775808"},
        {"f", "-float", "0.1", Value(0.1), "0.1"},
        {"f2", "-float", "3", Value(3.0), "3"},
        {"s", "-string", "#FFFFFF", Value("#FFFFFF"), "#FFFFFF"},
        {"d", "-data", "00FF7f", Value(Bytes{0x00, 0xFF, 0x7F}), "00ff7f"},
    };
    // All writes come before the first read, so the checks below also show that a later write
    // keeps the keys of the earlier ones.
    for (const auto& c : cases) {
        auto run = runTool({"write", kApp, c.key, c.flag, c.text});
        ASSERT_EQ(run.exitCode, 0) << c.key << ": " << run.err;
    }
    DesktopNotificationCenter center;
    sim::CapturedLog log;
    // Made after the tool's runs have ended, so what it answers has come from the file.
    FileUserDefaults program(kApp, center, log);
    for (const auto& c : cases) {
        EXPECT_EQ(program.object(c.key), c.expected) << c.key;
        auto run = runTool({"read", kApp, c.key});
        EXPECT_EQ(run.exitCode, 0) << c.key;
        EXPECT_EQ(run.out, std::string(c.printed) + "\n") << c.key;
    }
}

TEST_F(DefaultsToolTest, ReadsWhatTheProgramWroteAndDeletesIt) {
    DesktopNotificationCenter center;
    sim::CapturedLog log;
    FileUserDefaults program("com.apple.dock", center, log);
    program.set("tilesize", Value(48));
    program.set("orientation", Value("left"));

    // Without a key, read prints the whole domain in the format of the file itself, so the codec
    // can parse the output.
    auto whole = runTool({"read", "com.apple.dock"});
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    EXPECT_EQ(DefaultsCodec::decode(whole.out).values,
              (ValueMap{{"tilesize", Value(48)}, {"orientation", Value("left")}}));

    EXPECT_EQ(runTool({"delete", "com.apple.dock", "tilesize"}).exitCode, 0);
    // The program still holds the old value in memory; synchronize takes in the tool's deletion.
    ASSERT_TRUE(program.synchronize());
    EXPECT_FALSE(program.object("tilesize"));
    EXPECT_EQ(program.object("orientation"), Value("left"));
}

TEST_F(DefaultsToolTest, BadUsageFailsWithAMessageAndChangesNothing) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* mentions;
    };
    // kBadUsage is for a command that is wrong as typed, kFailed for a well-formed one that names
    // an absent key. 99999999999999999999 lies beyond the 64-bit range, which ends near 9.2e18,
    // and "abc" has an odd number of hexadecimal digits, so its last byte would be half a byte.
    const std::vector<Case> cases = {
        {{}, DefaultsTool::kBadUsage, "missing command"},
        {{"frobnicate", kApp}, DefaultsTool::kBadUsage, "unknown command"},
        {{"read"}, DefaultsTool::kBadUsage, "read takes"},
        {{"read", "com.example.other"}, DefaultsTool::kBadUsage, "unknown domain"},
        {{"write", "../../etc/passwd", "k", "-int", "1"}, DefaultsTool::kBadUsage, "unknown domain"},
        {{"write", kApp, "k", "-int"}, DefaultsTool::kBadUsage, "write takes"},
        {{"write", kApp, "k", "-int", "1.5"}, DefaultsTool::kBadUsage, "whole number"},
        {{"write", kApp, "k", "-int", "99999999999999999999"}, DefaultsTool::kBadUsage, "whole number"},
        {{"write", kApp, "k", "-bool", "maybe"}, DefaultsTool::kBadUsage, "yes, no"},
        {{"write", kApp, "k", "-float", "nan"}, DefaultsTool::kBadUsage, "finite"},
        {{"write", kApp, "k", "-data", "abc"}, DefaultsTool::kBadUsage, "hexadecimal"},
        {{"write", kApp, "k", "-data", "zz"}, DefaultsTool::kBadUsage, "hexadecimal"},
        {{"write", kApp, "k", "-date", "now"}, DefaultsTool::kBadUsage, "unknown type"},
        {{"write", kApp, "", "-int", "1"}, DefaultsTool::kBadUsage, "key"},
        {{"delete", kApp}, DefaultsTool::kBadUsage, "delete takes"},
        {{"delete", kApp, "absent"}, DefaultsTool::kFailed, "no value"},
        {{"read", kApp, "absent"}, DefaultsTool::kFailed, "no value"},
    };
    for (const auto& c : cases) {
        auto run = runTool(c.args);
        std::string label;
        for (auto& a : c.args) label += a + " ";
        EXPECT_EQ(run.exitCode, c.status) << label;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << label << ": " << run.err;
        // Messages belong on standard error, so a script that captures standard output does not
        // take one for a value.
        EXPECT_TRUE(run.out.empty()) << label;
    }
    // A refused write must not even leave an empty domain behind. The absent-key cases therefore
    // ran with no file at all.
    EXPECT_FALSE(std::filesystem::exists(fileOf(kApp)));
    EXPECT_FALSE(std::filesystem::exists(configHome().parent_path().parent_path() / "etc/passwd.json"));
}

// Arguments are bytes; a process launcher taking Unicode text cannot pass these, so run in-process.
TEST_F(DefaultsToolTest, TextThatIsNotUtf8IsRefused) {
    std::ostringstream out, err;
    DefaultsTool tool(out, err);
    // C3 opens a two-byte sequence that "(" cannot continue, and FF occurs nowhere in UTF-8. The
    // value and the key are each checked.
    EXPECT_EQ(tool.run({"write", kApp, "k", "-string", "\xC3("}), DefaultsTool::kBadUsage);
    EXPECT_EQ(tool.run({"write", kApp, "\xFF", "-int", "1"}), DefaultsTool::kBadUsage);
    EXPECT_NE(err.str().find("UTF-8"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(fileOf(kApp)));
}

TEST_F(DefaultsToolTest, HelpPrintsUsageAndSucceeds) {
    for (const char* flag : {"-h", "--help"}) {
        auto run = runTool({flag});
        EXPECT_EQ(run.exitCode, 0);
        // rfind with position 0 matches at the very start or not at all, so the usage line must be
        // the first thing printed.
        EXPECT_EQ(run.out.rfind("usage: rivurazi-defaults", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("com.apple.dock"), std::string::npos);
    }
}

TEST_F(DefaultsToolTest, WritingOverADamagedFileKeepsACopyAndSaysSo) {
    // No write has made the folder yet, so it has to exist before the broken file can be put into
    // it.
    std::filesystem::create_directories(folder());
    { std::ofstream(fileOf("com.apple.dock")) << "{broken"; }
    auto run = runTool({"write", "com.apple.dock", "tilesize", "-int", "64"});
    // Damage does not make the write fail: the old text is kept in a copy, the notice goes to
    // standard error and the status stays 0.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("kept a copy at"), std::string::npos) << run.err;
    auto read = runTool({"read", "com.apple.dock", "tilesize"});
    EXPECT_EQ(read.out, "64\n");
}

// Writes that would take a domain past 1 MiB are refused and change nothing; a file that is past it
// already (written by something else) is still read, and its keys deleted and overwritten, so the
// tool is the way out.
TEST_F(DefaultsToolTest, NoWritePassesTheSizeLimitAndAnOversizedFileCanBeMended) {
    const std::string big(60 * 1000, 'x');
    // Each command gets a new tool and new streams, so nothing carries over from one to the next
    // but the file.
    auto runInProcess = [](const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int status = DefaultsTool(out, err).run(args);
        return std::tuple(status, out.str(), err.str());
    };
    int accepted = 0;
    std::string refusal;
    // Twenty values would come to 1,200,000 bytes, so the limit of 1,048,576 must be met on the
    // way, and the loop ends at the first refusal.
    for (int i = 0; i < 20 && refusal.empty(); ++i) {
        auto [status, out, err] = runInProcess({"write", kApp, "k" + std::to_string(i), "-string", big});
        if (status == DefaultsTool::kOk) ++accepted;
        if (status != DefaultsTool::kOk) refusal = err;
    }
    // 17 values take 1,020,000 bytes and leave room for their keys and type names; an 18th would
    // bring the text to at least 1,080,000, past 1,048,576.
    EXPECT_EQ(accepted, 17);
    EXPECT_NE(refusal.find("would be larger than 1 MiB"), std::string::npos) << refusal;
    EXPECT_LE(std::filesystem::file_size(fileOf(kApp)), 1024u * 1024u);

    // Past the limit from outside: the program cannot read it, the tool can mend it.
    ValueMap values{{"enabled", Value(false)}};
    // Builds twenty large values again and writes them straight to the file, past the check that
    // stopped the loop above.
    for (int i = 0; i < 20; ++i) values.insert_or_assign("k" + std::to_string(i), Value(big));
    { std::ofstream(fileOf(kApp), std::ios::trunc) << DefaultsCodec::encode(values); }
    auto [readStatus, readOut, readErr] = runInProcess({"read", kApp, "enabled"});
    EXPECT_EQ(readStatus, DefaultsTool::kOk) << readErr;
    EXPECT_EQ(readOut, "false\n");
    // The value goes to standard output and the remark on the size to standard error, so the
    // answer can still be used by a script.
    EXPECT_NE(readErr.find("larger than 1 MiB"), std::string::npos) << readErr;
    // A few bytes more are refused as well, because the domain is over the limit already and this
    // change would make it larger.
    auto [growStatus, growOut, growErr] = runInProcess({"write", kApp, "more", "-string", "grows"});
    EXPECT_EQ(growStatus, DefaultsTool::kFailed);
    EXPECT_NE(growErr.find("would be larger than 1 MiB"), std::string::npos) << growErr;
    // Cutting k0 from 60,000 bytes to 5 leaves 19 large values, about 1,140,000 bytes. That is
    // still over the limit, but the change makes the file smaller, so it has to go through.
    EXPECT_EQ(std::get<0>(runInProcess({"write", kApp, "k0", "-string", "small"})), DefaultsTool::kOk);
    // Deleting k1 to k4 leaves 15 large values, about 900,000 bytes. The file is then under the
    // limit and the program below can load it.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(std::get<0>(runInProcess({"delete", kApp, "k" + std::to_string(i)})), DefaultsTool::kOk);
    DesktopNotificationCenter center;
    sim::CapturedLog log;
    FileUserDefaults program(kApp, center, log);
    EXPECT_EQ(program.object("enabled"), Value(false));
    EXPECT_EQ(program.object("k0"), Value("small"));
}

// A FIFO at a domain's path is refused at once, with the reason; the tool neither waits for a
// writer nor replaces it.
TEST_F(DefaultsToolTest, ASpecialFileIsRefusedWithoutWaiting) {
    std::filesystem::create_directories(folder());
    // A plain open of a FIFO for reading blocks until someone opens it for writing, which nobody
    // does here, so a tool that opened it that way would hang.
    ASSERT_EQ(::mkfifo(fileOf("com.apple.dock").c_str(), 0600), 0);
    for (auto args : {std::vector<std::string>{"read", "com.apple.dock"},
                      std::vector<std::string>{"write", "com.apple.dock", "tilesize", "-int", "64"}}) {
        auto run = runTool(args);
        EXPECT_NE(run.exitCode, 0) << args[0];
        EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << args[0] << ": " << run.err;
    }
    // Replacing the file by a rename would have left a regular file here.
    EXPECT_EQ(std::filesystem::status(fileOf("com.apple.dock")).type(), std::filesystem::file_type::fifo);
}

// A full disk is called a full disk. Needs a private mount namespace for a tiny file system.
TEST_F(DefaultsToolTest, AFullDiskIsNamedAsTheCause) {
    // $0 is the tool's path, passed after the script text. Status 77 reports that the mount
    // failed. The folder is made before the filler takes up the space, and head asks for 64 KiB on
    // a 16 KiB file system, so it fills it and its own error is discarded. exec turns the shell
    // into the tool, so the exit status seen below is the tool's.
    const std::string script =
        "mount -t tmpfs -o size=16k tmpfs \"$XDG_CONFIG_HOME\" || exit 77; "
        "mkdir -p \"$XDG_CONFIG_HOME/rivurazi\"; "
        "head -c 65536 /dev/zero > \"$XDG_CONFIG_HOME/filler\" 2>/dev/null; "
        "exec \"$0\" write com.apple.dock tilesize -int 64";
    QProcess process;
    // With -m the mount is seen only by this command and its children, and it goes away with them.
    process.start("unshare", {"-m", "sh", "-c", QString::fromStdString(script), RIVURAZI_DEFAULTS_TOOL});
    ASSERT_TRUE(process.waitForFinished(testing::kPatienceMs));
    if (process.exitCode() == 77 || process.error() == QProcess::FailedToStart)
        GTEST_SKIP() << "no private mount namespace here";
    const std::string err = process.readAllStandardError().toStdString();
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
}

// restart-dock reaches the running program over its private socket, and only a program that
// takes the command says it is done; without one the tool says why and fails.
TEST_F(DefaultsToolTest, RestartDockAsksTheRunningProgramAndSaysWhatHappened) {
    QTemporaryDir runtime;  // 0700, as the user's runtime folder is
    ASSERT_TRUE(runtime.isValid());
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    // Has to be set before the tool starts, since a child process gets its copy of the environment
    // at that moment.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // The tool runs while this process answers for the program, so its event loop must turn.
    auto runAlongside = [](const QStringList& args) {
        QProcess process;
        process.start(RIVURAZI_DEFAULTS_TOOL, args);
        // QProcess::waitForFinished would block this thread and leave the tool's request
        // unanswered. If the tool is still running when the wait gives up, -1 stands in for its
        // exit code.
        const bool finished = testing::waitFor([&] { return process.state() == QProcess::NotRunning; });
        return std::tuple(finished ? process.exitCode() : -1, process.readAllStandardOutput().toStdString(),
                          process.readAllStandardError().toStdString());
    };

    auto [notRunning, out0, err0] = runAlongside({"restart-dock"});
    EXPECT_EQ(notRunning, DefaultsTool::kFailed);
    EXPECT_NE(err0.find("not running"), std::string::npos) << err0;

    {
        // The inner block ends the program's life before the environment is put back.
        SingleInstance program(SingleInstance::defaultSocketPath());
        // The callback answers a request to reopen. restart-dock must not be taken for one, so a
        // call to it fails the test.
        ASSERT_EQ(program.start([] { ADD_FAILURE() << "restart-dock asked to reopen"; }),
                  SingleInstance::Start::primary);
        // No restart handler is set yet. A program is running, but it does not confirm the
        // command, and the tool must not report success on the strength of the connection alone.
        auto [refused, out1, err1] = runAlongside({"restart-dock"});
        EXPECT_EQ(refused, DefaultsTool::kFailed) << "a program that does not take the command";
        EXPECT_NE(err1.find("did not answer"), std::string::npos) << err1;

        int restarts = 0;
        program.setRestartDock([&] { ++restarts; });
        auto [done, out2, err2] = runAlongside({"restart-dock"});
        EXPECT_EQ(done, DefaultsTool::kOk) << err2;
        EXPECT_NE(out2.find("The Dock restarts"), std::string::npos) << out2;
        // The count is waited for, not read at once, so the handler may also run after the tool
        // has had its answer.
        EXPECT_TRUE(testing::waitFor([&] { return restarts == 1; }));

        // A surplus argument is a usage error and must not restart the Dock: the count stays at 1.
        auto [usage, out3, err3] = runAlongside({"restart-dock", "now"});
        EXPECT_EQ(usage, DefaultsTool::kBadUsage);
        EXPECT_EQ(restarts, 1);
    }
    // qgetenv gives a null array for an unset variable and an empty, non-null one for an empty
    // value. Unsetting in the first case keeps later tests from finding an empty variable where
    // there was none.
    if (saved.isNull()) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        qputenv("XDG_RUNTIME_DIR", saved);
    }
}

}  // namespace
}  // namespace rivurazi::desktop
