/*
 * Exercises the handshake by which a later start finds the running instance over a local socket
 * and asks it to reopen, with an optional lock file as a second guard. Both sides live in this one
 * process, so a start returns its result directly while the reopen callback is awaited with
 * waitFor. The first group of tests covers the socket, its messages and the guard inside a private
 * temporary folder. The second redirects the environment to check which folder is chosen for the
 * socket.
 */
#include "platform/desktop/shell/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <cstring>

#include "ui/ui_test_support.h"

namespace rivurazi::desktop {
namespace {

using testing::waitFor;
using Start = SingleInstance::Start;

// Uses lstat so that a symbolic link is reported as itself and not as its target. A missing path
// gives 0, which fails the socket test but would pass a check for absent permission bits, so
// callers test the type first.
mode_t modeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode;
}

// What a crashed process leaves behind: a socket file nobody listens on.
bool leaveStaleSocket(const QString& path) {
    // bind creates the socket file and close does not remove it. As listen is never called, a
    // later connection to it is refused.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // Copies at most one byte less than the field holds; the structure was zeroed, so the name
    // stays terminated.
    std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    // The type check also catches a path too long for the field, where bind would have made its
    // file under a shortened name.
    return bound && S_ISSOCK(modeOf(path));
}

class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path() const { return folder.path() + QStringLiteral("/instance.socket"); }
    // A later program's start, as its main function makes it.
    Start startAnother() {
        // Ends with this call, so only the returned state outlives it.
        SingleInstance another(path());
        return another.start([] { ADD_FAILURE() << "a later instance was asked to reopen"; });
    }

    QTemporaryDir folder;  // made 0700, as a private folder is
    int reopened = 0;
    std::function<void()> countReopen = [this] { ++reopened; };
};

TEST_F(SingleInstanceTest, ALaterInstanceAsksTheRunningOneToReopen) {
    SingleInstance running(path());
    ASSERT_EQ(running.start(countReopen), Start::primary);
    EXPECT_TRUE(running.isListening());
    // Only this user may reach the socket.
    EXPECT_TRUE(S_ISSOCK(modeOf(path())));
    // Masks out the owner's bits: any permission for group or others makes the result non-zero.
    EXPECT_EQ(modeOf(path()) & (S_IRWXG | S_IRWXO), 0u);

    EXPECT_EQ(startAnother(), Start::reopenedRunning);
    EXPECT_TRUE(waitFor([&] { return reopened == 1; }));
    // A second round shows that the running instance goes on accepting requests after the first
    // one.
    EXPECT_EQ(startAnother(), Start::reopenedRunning);
    EXPECT_TRUE(waitFor([&] { return reopened == 2; }));
    EXPECT_TRUE(running.isListening());
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashedProcessIsReplaced) {
    // Without a real leftover the test would pass as an ordinary first start.
    ASSERT_TRUE(leaveStaleSocket(path()));
    SingleInstance running(path());
    ASSERT_EQ(running.start(countReopen), Start::primary);
    EXPECT_EQ(startAnother(), Start::reopenedRunning);
    EXPECT_TRUE(waitFor([&] { return reopened == 1; }));
}

TEST_F(SingleInstanceTest, NothingButTheReopenCommandIsHeard) {
    SingleInstance running(path());
    ASSERT_EQ(running.start(countReopen), Start::primary);
    struct Case {
        QByteArray message;
        int reopens;
    };
    // The command must match exactly: lower case, no trailing space, and closed by a newline.
    const Case cases[] = {
        {"hello\n", 0},   {"REOPEN\n", 0},           {"reopen", 0},
        {"reopen \n", 0}, {QByteArray(200, 'x'), 0}, {"reopen\nreopen\n", 1},  // one command per connection
    };
    // Runs on across the cases because the counter is never reset. Each case adds its own reopens
    // and one for the proper request after it, so the total goes 1, 2, 3, 4, 5 and then 7.
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.left(20).toStdString());
        QLocalSocket peer;
        peer.connectToServer(path());
        ASSERT_TRUE(peer.waitForConnected(1000));
        peer.write(c.message);
        ASSERT_TRUE(peer.waitForBytesWritten(1000));
        // Anything that is not a short line is cut off by the running instance.
        if (c.message.size() > SingleInstance::kMaxMessage) {
            // Checked before this side disconnects, since afterwards the state would say nothing
            // about who closed the connection.
            EXPECT_TRUE(waitFor([&] { return peer.state() == QLocalSocket::UnconnectedState; }));
        }
        peer.disconnectFromServer();
        expected += c.reopens;
        // A proper request after it is still heard, and nothing more than the expected count.
        EXPECT_EQ(startAnother(), Start::reopenedRunning);
        ++expected;
        // Waiting for at least the expected count and then comparing exactly lets a surplus reopen
        // show up as a failure.
        EXPECT_TRUE(waitFor([&] { return reopened >= expected; }));
        EXPECT_EQ(reopened, expected);
    }
}

TEST_F(SingleInstanceTest, WhatIsNotOursIsLeftAlone) {
    // A folder others may enter is no place for the socket.
    const QString open = folder.path() + QStringLiteral("/open");
    ASSERT_TRUE(QDir().mkdir(open));
    // Sets the mode explicitly, because what mkdir gives depends on the process's umask.
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    SingleInstance inOpenFolder(open + QStringLiteral("/instance.socket"));
    EXPECT_EQ(inOpenFolder.start(countReopen), Start::unavailable);
    EXPECT_FALSE(QFile::exists(open + QStringLiteral("/instance.socket")));

    // Something that is not a socket at the path is neither removed nor talked to.
    QFile plain(path());
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("keep me");
    plain.close();
    SingleInstance overFile(path());
    EXPECT_EQ(overFile.start(countReopen), Start::unavailable);
    // Reads the file again after the failed start to prove that its content was not touched.
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.readAll(), QByteArray("keep me"));
    EXPECT_FALSE(overFile.isListening());
}

// The guard keeps a second program away whether or not the socket can be used; a later start
// whose socket cannot reach the running one is told so instead of running beside it.
TEST_F(SingleInstanceTest, TheGuardNeverLetsTwoRun) {
    const QString guard = folder.path() + QStringLiteral("/instance.lock");
    {
        // Kept to this block so that the lock is released before the next part, where another
        // instance has to take it.
        SingleInstance running(path(), guard);
        ASSERT_EQ(running.start(countReopen), Start::primary);
        EXPECT_TRUE(running.isGuarded());
        // Another start looking for its socket elsewhere (a changed runtime folder, say).
        SingleInstance elsewhere(folder.path() + QStringLiteral("/other.socket"), guard);
        // Nothing listens at this other path, so only the lock can tell it that a program is
        // already running.
        EXPECT_EQ(elsewhere.start(countReopen), Start::unreachable);
        EXPECT_FALSE(elsewhere.isListening());
    }
    QFile plain(path());
    // Succeeds only if the first instance took its socket file with it, as a socket file cannot be
    // opened this way.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("not a socket");
    plain.close();
    SingleInstance overFile(path(), guard);
    // The same result as without a guard, but here the lock is held as well, which is what turns
    // the later start away.
    EXPECT_EQ(overFile.start(countReopen), Start::unavailable);
    EXPECT_TRUE(overFile.isGuarded()) << "runs, guarded, without the handshake";
    EXPECT_NE(overFile.reason().indexOf(QStringLiteral("is not a socket")), -1) << overFile.reason().toStdString();
    SingleInstance later(path(), guard);
    EXPECT_EQ(later.start(countReopen), Start::unreachable);
    // Neither refused start reached a running instance, so no callback ran in the whole test.
    EXPECT_EQ(reopened, 0);
}

class PrivateFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // Read before anything is changed. An unset variable comes back as a null array and an
        // empty one as merely empty, which restore relies on.
        saved = {qgetenv("XDG_RUNTIME_DIR"), qgetenv("TMPDIR")};
        // The root folder was made when the fixture was constructed, so this change does not
        // affect where it lies.
        qputenv("TMPDIR", QFile::encodeName(root.path() + QStringLiteral("/tmp")));
        ASSERT_TRUE(QDir().mkdir(root.path() + QStringLiteral("/tmp")));
    }
    void TearDown() override {
        restore("XDG_RUNTIME_DIR", saved.first);
        restore("TMPDIR", saved.second);
    }
    static void restore(const char* name, const QByteArray& value) {
        // A variable that was unset has to be removed again; writing an empty value would leave it
        // set.
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    QString made(const QString& name, mode_t mode) const {
        const QString path = root.path() + QLatin1Char('/') + name;
        EXPECT_TRUE(QDir().mkdir(path));
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return path;
    }
    // Ends in the effective user id, so user 1000 gets "rivurazi-1000" and users sharing a
    // temporary folder do not collide.
    QString fallback() const {
        return root.path() + QStringLiteral("/tmp/rivurazi-") + QString::number(::geteuid());
    }

    QTemporaryDir root;
    std::pair<QByteArray, QByteArray> saved;
};

TEST_F(PrivateFolderTest, TheRuntimeFolderWhenItIsPrivateElseOneOfOurOwnInTheTemporaryFolder) {
    const QString runtime = made("runtime", 0700);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // This call also creates the subfolder, which the next check needs.
    EXPECT_EQ(SingleInstance::privateFolder(), runtime + QStringLiteral("/rivurazi"));
    EXPECT_TRUE(SingleInstance::isPrivateDirectory(runtime + QStringLiteral("/rivurazi")));
    EXPECT_EQ(SingleInstance::defaultSocketPath(), runtime + QStringLiteral("/rivurazi/instance.socket"));

    // Covers a folder others may enter and an empty value. The first pass creates the fallback
    // folder and the second finds it already there.
    for (const QByteArray& unusable : {QFile::encodeName(made("shared", 0755)), QByteArray()}) {
        SCOPED_TRACE(unusable.toStdString());
        qputenv("XDG_RUNTIME_DIR", unusable);
        EXPECT_EQ(SingleInstance::privateFolder(), fallback());
        // The mask strips the file type, leaving the permission bits alone.
        EXPECT_EQ(modeOf(fallback()) & 0777, 0700u);
    }
}

TEST_F(PrivateFolderTest, AnExistingFolderOthersMayEnterIsNeitherUsedNorLoosened) {
    qunsetenv("XDG_RUNTIME_DIR");
    ASSERT_TRUE(QDir().mkdir(fallback()));
    // Opened to everyone under the very name the fallback would use, so the folder exists but must
    // be refused.
    ASSERT_EQ(::chmod(QFile::encodeName(fallback()).constData(), 0777), 0);
    EXPECT_EQ(SingleInstance::privateFolder(), std::nullopt);
    EXPECT_EQ(SingleInstance::defaultSocketPath(), QString());
    // The refused folder keeps its mode: it is not tightened and then used either.
    EXPECT_EQ(modeOf(fallback()) & 0777, 0777u);
    SingleInstance nowhere(SingleInstance::defaultSocketPath());
    // With no folder the default path is empty, and a start on it reports unavailable.
    EXPECT_EQ(nowhere.start([] {}), Start::unavailable);
}

}  // namespace
}  // namespace rivurazi::desktop
