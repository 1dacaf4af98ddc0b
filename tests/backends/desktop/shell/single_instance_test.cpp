#include "backends/desktop/shell/single_instance.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "support/ui_test_support.h"

namespace rivurazi::desktop {
namespace {

using testing::waitFor;
using Start = SingleInstance::Start;

mode_t modeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode;
}

sockaddr_un addressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
    return address;
}

// What a crashed process leaves behind: a socket file nobody listens on.
bool leaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const sockaddr_un address = addressOf(path);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound && S_ISSOCK(modeOf(path));
}

// Another process of this user's that, when told, connects `count` times to `path` and keeps
// every connection open without a word, until it is ended. Made before descriptors run short:
// telling it needs none.
class IdlePeers {
  public:
    IdlePeers(const QString& path, int count) {
        const sockaddr_un address = addressOf(path);
        int go[2], ready[2];
        if (::pipe(go) != 0) return;
        if (::pipe(ready) != 0) {
            ::close(go[0]);
            ::close(go[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {  // only calls that are safe after a fork
            char byte;
            if (::read(go[0], &byte, 1) == 1) {
                for (int i = 0; i < count; ++i) {
                    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
                    if (fd >= 0)
                        (void)::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
                }
                (void)!::write(ready[1], "1", 1);
            }
            for (;;) ::pause();
        }
        ::close(go[0]);
        ::close(ready[1]);
        go_ = go[1];
        ready_ = ready[0];
    }
    ~IdlePeers() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (go_ >= 0) ::close(go_);
        if (ready_ >= 0) ::close(ready_);
    }
    void connect() const { (void)!::write(go_, "1", 1); }
    // Whether every connection has been tried.
    bool connected() const {
        pollfd p{ready_, POLLIN, 0};
        return ready_ >= 0 && ::poll(&p, 1, 0) == 1;
    }

  private:
    pid_t pid_ = -1;
    int go_ = -1;
    int ready_ = -1;
};

int highestDescriptor() {
    int highest = 2;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(dir)) highest = std::max(highest, std::atoi(entry->d_name));
        ::closedir(dir);
    }
    return highest;
}

// This process may open descriptors only up to `room` past those it has while this lives; with
// no room every free number below is taken as well, so that not one more can be opened.
class DescriptorLimit {
  public:
    explicit DescriptorLimit(int room) {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(highestDescriptor() + 1 + room);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        if (room > 0) return;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) spent_.push_back(fd);
    }
    ~DescriptorLimit() {
        for (int fd : spent_) ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }

  private:
    rlimit saved_{};
    std::vector<int> spent_;
};

class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path() const { return folder.path() + QStringLiteral("/instance.socket"); }
    // A later program's start, as its main function makes it.
    Start startAnother() {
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
    EXPECT_EQ(modeOf(path()) & (S_IRWXG | S_IRWXO), 0u);

    EXPECT_EQ(startAnother(), Start::reopenedRunning);
    EXPECT_TRUE(waitFor([&] { return reopened == 1; }));
    EXPECT_EQ(startAnother(), Start::reopenedRunning);
    EXPECT_TRUE(waitFor([&] { return reopened == 2; }));
    EXPECT_TRUE(running.isListening());
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashedProcessIsReplaced) {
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
    const Case cases[] = {
        {"hello\n", 0},   {"REOPEN\n", 0},           {"reopen", 0},
        {"reopen \n", 0}, {QByteArray(200, 'x'), 0}, {"reopen\nreopen\n", 1},  // one command per connection
    };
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
            EXPECT_TRUE(waitFor([&] { return peer.state() == QLocalSocket::UnconnectedState; }));
        }
        peer.disconnectFromServer();
        expected += c.reopens;
        // A proper request after it is still heard, and nothing more than the expected count.
        EXPECT_EQ(startAnother(), Start::reopenedRunning);
        ++expected;
        EXPECT_TRUE(waitFor([&] { return reopened >= expected; }));
        EXPECT_EQ(reopened, expected);
    }
}

TEST_F(SingleInstanceTest, WhatIsNotOursIsLeftAlone) {
    // A folder others may enter is no place for the socket.
    const QString open = folder.path() + QStringLiteral("/open");
    ASSERT_TRUE(QDir().mkdir(open));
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
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.readAll(), QByteArray("keep me"));
    EXPECT_FALSE(overFile.isListening());
}

// The guard keeps a second program away whether or not the socket can be used; a later start
// whose socket cannot reach the running one is told so instead of running beside it.
TEST_F(SingleInstanceTest, TheGuardNeverLetsTwoRun) {
    const QString guard = folder.path() + QStringLiteral("/instance.lock");
    {
        SingleInstance running(path(), guard);
        ASSERT_EQ(running.start(countReopen), Start::primary);
        EXPECT_TRUE(running.isGuarded());
        // Another start looking for its socket elsewhere (a changed runtime folder, say).
        SingleInstance elsewhere(folder.path() + QStringLiteral("/other.socket"), guard);
        EXPECT_EQ(elsewhere.start(countReopen), Start::unreachable);
        EXPECT_FALSE(elsewhere.isListening());
    }
    QFile plain(path());
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("not a socket");
    plain.close();
    SingleInstance overFile(path(), guard);
    EXPECT_EQ(overFile.start(countReopen), Start::unavailable);
    EXPECT_TRUE(overFile.isGuarded()) << "runs, guarded, without the handshake";
    EXPECT_NE(overFile.reason().indexOf(QStringLiteral("is not a socket")), -1)
        << overFile.reason().toStdString();
    SingleInstance later(path(), guard);
    EXPECT_EQ(later.start(countReopen), Start::unreachable);
    EXPECT_EQ(reopened, 0);
}

ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A program that holds the guard but does not answer (its socket busy or lost for a moment) keeps
// its socket file, and a request says it runs instead of "not running".
TEST_F(SingleInstanceTest, AProgramThatDoesNotAnswerKeepsItsSocketAndIsNotTakenForNone) {
    const QString guard = folder.path() + QStringLiteral("/instance.lock");
    using Request = SingleInstance::Request;
    struct Case {
        const char* name;
        bool socketFile;
        bool guardHeld;
        Request request;
    };
    const Case cases[] = {
        {"socket file, guard held", true, true, Request::unreachable},
        {"no socket file, guard held", false, true, Request::unreachable},
        {"socket file, no guard held", true, false, Request::notRunning},
        {"nothing", false, false, Request::notRunning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        if (c.socketFile) {
            ASSERT_TRUE(leaveStaleSocket(path()));
        }
        const ino_t before = inodeOf(path());
        const int holder = ::open(QFile::encodeName(guard).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(holder, 0);
        if (c.guardHeld) {
            ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        }

        EXPECT_EQ(SingleInstance::requestDockRestart(path(), guard), c.request);
        EXPECT_EQ(SingleInstance::requestDockRestart(path()), Request::notRunning)
            << "without a guard to ask";
        if (c.guardHeld) {
            SingleInstance later(path(), guard);
            EXPECT_EQ(later.start(countReopen), Start::unreachable);
            EXPECT_FALSE(later.isListening());
            EXPECT_EQ(inodeOf(path()), before) << "the running one's socket file was replaced or removed";
        }
        ::close(holder);
    }
}

// Idle connections from the same user, far more than the descriptors left, neither cost the
// socket nor keep a request that speaks at once from being heard.
TEST_F(SingleInstanceTest, IdlePeersPastTheDescriptorLimitNeverCostTheSocket) {
    SingleInstance running(path());
    int restarts = 0;
    running.setRestartDock([&] { ++restarts; });
    ASSERT_EQ(running.start(countReopen), Start::primary);
    IdlePeers peers(path(), 400);
    DescriptorLimit limit(40);
    peers.connect();
    ASSERT_TRUE(waitFor([&] { return peers.connected(); }));
    QTest::qWait(200);  // the server takes them in; the first few hold their places for a while
    EXPECT_TRUE(running.isListening());

    // The tool waits for its answer, so it asks from a thread of its own.
    std::atomic<int> answer{-1};
    std::thread tool([&] { answer = static_cast<int>(SingleInstance::requestDockRestart(path())); });
    EXPECT_TRUE(waitFor([&] { return answer.load() != -1; }));
    tool.join();
    EXPECT_EQ(answer.load(), static_cast<int>(SingleInstance::Request::done));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(startAnother(), Start::reopenedRunning);
    EXPECT_TRUE(waitFor([&] { return reopened == 1; }));
    EXPECT_TRUE(running.isListening());
}

// Should the server stop listening all the same (the process ran out of descriptors of its own),
// it listens again as soon as it can, and says so once however often that repeats.
TEST_F(SingleInstanceTest, AServerThatStoppedListeningListensAgainAndSaysSoOnce) {
    SingleInstance running(path());
    std::vector<QString> lines;
    running.setLog([&](const QString& line) { lines.push_back(line); });
    ASSERT_EQ(running.start(countReopen), Start::primary);
    IdlePeers first(path(), 1), second(path(), 1);
    {
        DescriptorLimit limit(0);
        for (const IdlePeers* peer : {&first, &second}) {
            peer->connect();
            ASSERT_TRUE(waitFor([&] { return peer->connected(); }));
            ASSERT_TRUE(waitFor([&] { return !running.isListening(); })) << "a peer was taken in";
            ASSERT_TRUE(waitFor([&] { return running.isListening(); })) << "never listened again";
        }
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].indexOf(QStringLiteral("stopped listening")), -1) << lines[0].toStdString();
    EXPECT_EQ(startAnother(), Start::reopenedRunning);
    EXPECT_TRUE(waitFor([&] { return reopened == 1; }));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].indexOf(QStringLiteral("answers again")), -1) << lines[1].toStdString();
}

class PrivateFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        saved = {qgetenv("XDG_RUNTIME_DIR"), qgetenv("TMPDIR")};
        qputenv("TMPDIR", QFile::encodeName(root.path() + QStringLiteral("/tmp")));
        ASSERT_TRUE(QDir().mkdir(root.path() + QStringLiteral("/tmp")));
    }
    void TearDown() override {
        restore("XDG_RUNTIME_DIR", saved.first);
        restore("TMPDIR", saved.second);
    }
    static void restore(const char* name, const QByteArray& value) {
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
    QString fallback() const {
        return root.path() + QStringLiteral("/tmp/rivurazi-") + QString::number(::geteuid());
    }

    QTemporaryDir root;
    std::pair<QByteArray, QByteArray> saved;
};

TEST_F(PrivateFolderTest, TheRuntimeFolderWhenItIsPrivateElseOneOfOurOwnInTheTemporaryFolder) {
    const QString runtime = made("runtime", 0700);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    EXPECT_EQ(SingleInstance::privateFolder(), runtime + QStringLiteral("/rivurazi"));
    EXPECT_TRUE(SingleInstance::isPrivateDirectory(runtime + QStringLiteral("/rivurazi")));
    EXPECT_EQ(SingleInstance::defaultSocketPath(), runtime + QStringLiteral("/rivurazi/instance.socket"));

    for (const QByteArray& unusable : {QFile::encodeName(made("shared", 0755)), QByteArray()}) {
        SCOPED_TRACE(unusable.toStdString());
        qputenv("XDG_RUNTIME_DIR", unusable);
        EXPECT_EQ(SingleInstance::privateFolder(), fallback());
        EXPECT_EQ(modeOf(fallback()) & 0777, 0700u);
    }
}

TEST_F(PrivateFolderTest, AnExistingFolderOthersMayEnterIsNeitherUsedNorLoosened) {
    qunsetenv("XDG_RUNTIME_DIR");
    ASSERT_TRUE(QDir().mkdir(fallback()));
    ASSERT_EQ(::chmod(QFile::encodeName(fallback()).constData(), 0777), 0);
    EXPECT_EQ(SingleInstance::privateFolder(), std::nullopt);
    EXPECT_EQ(SingleInstance::defaultSocketPath(), QString());
    EXPECT_EQ(modeOf(fallback()) & 0777, 0777u);
    SingleInstance nowhere(SingleInstance::defaultSocketPath());
    EXPECT_EQ(nowhere.start([] {}), Start::unavailable);
}

}  // namespace
}  // namespace rivurazi::desktop
