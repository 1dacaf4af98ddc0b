/*
 * Keeps one instance per user, by means of a local socket and an optional lock file. `start` asks
 * whoever listens on the socket to reopen; if no one is there it listens itself, and then takes
 * the lock, which also reveals an instance whose socket does not answer. On the listening side
 * each connection is checked for its user and may give one command line. `requestDockRestart` is
 * the client side of the other command and needs no instance object. `reason_` keeps the
 * explanation when the socket or the lock could not be had.
 */
#include "platform/desktop/shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <cerrno>
#include <cstring>

namespace rivurazi::desktop {

namespace {

enum class SocketFile { absent, ours, foreign };

// What lies at the socket's path. Anything but a socket of this user's is left alone.
SocketFile inspect(const QString& path) {
    // `lstat` does not follow links, so a symbolic link here is foreign, wherever it points.
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        // Any failure other than a missing file counts as foreign, so a path that could not be
        // examined is neither connected to nor removed.
        return errno == ENOENT ? SocketFile::absent : SocketFile::foreign;
    }
    return S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid() ? SocketFile::ours : SocketFile::foreign;
}

bool peerIsThisUser(qintptr descriptor) {
#ifdef SO_PEERCRED
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // The system supplies these credentials, so they do not depend on anything the peer sends.
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::geteuid();
#else
    // Without peer credentials the private folder is the only guard.
    (void)descriptor;
    return true;
#endif
}

}  // namespace

SingleInstance::SingleInstance(QString socketPath, QString guardPath)
    : path_(std::move(socketPath)), guardPath_(std::move(guardPath)) {
    // One signal may stand for several connections, so the queue is emptied each time.
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
        while (server_.hasPendingConnections()) accept(server_.nextPendingConnection());
    });
}

SingleInstance::~SingleInstance() {
    server_.close();
    // Closing the descriptor lets go of the lock that `takeGuard` took.
    if (guardFd_ >= 0) ::close(guardFd_);
}

bool SingleInstance::isPrivateDirectory(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    // Mode 0700 passes and 0750 does not. A link to a directory fails as well, since `lstat`
    // reports the link itself.
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::optional<QString> SingleInstance::privateFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Without a private runtime folder the user's number goes into the name, so user 1000 gets a
    // folder ending in "rivurazi-1000" and users do not collide in the shared temporary folder.
    const QString folder = isPrivateDirectory(runtime) ? runtime + QStringLiteral("/rivurazi")
                                                       : QDir::tempPath() + QStringLiteral("/rivurazi-") +
                                                             QString::number(::geteuid());
    // An existing folder is taken only as it is: never loosened, never someone else's.
    ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU);
    // The result of `mkdir` is not needed: this check judges a new folder and an existing one
    // alike.
    if (!isPrivateDirectory(folder)) return std::nullopt;
    return folder;
}

QString SingleInstance::defaultSocketPath() {
    auto folder = privateFolder();
    // An empty path stands for no folder; `start` reports it as unavailable.
    return folder ? *folder + QStringLiteral("/instance.socket") : QString();
}

SingleInstance::Start SingleInstance::start(std::function<void()> onReopen) {
    onReopen_ = std::move(onReopen);
    // Stays so unless `listen` succeeds, so the branches that fail need only set the reason.
    Start started = Start::unavailable;
    if (path_.isEmpty()) {
        reason_ = QStringLiteral("no private folder for its socket");
    } else if (!isPrivateDirectory(QFileInfo(path_).absolutePath())) {
        reason_ = QFileInfo(path_).absolutePath() + QStringLiteral(" is not a folder of this user's alone");
    } else {
        // Two starting at once would each find no one and take the socket from the other.
        QLockFile lock(path_ + QStringLiteral(".lock"));
        // The wait is bounded. The lock lasts to the end of this block, because asking and then
        // listening have to go together.
        lock.tryLock(2 * kConnectTimeoutMs);
        switch (askRunning()) {
            case Reach::asked:
                // Leaves without trying the guard, which is for an instance that is going to stay.
                return Start::reopenedRunning;
            case Reach::refused:
                if (reason_.isEmpty()) reason_ = path_ + QStringLiteral(" is not a socket of this user's");
                break;
            case Reach::none:
                if (listen()) started = Start::primary;
                break;
        }
    }
    // Tried even when the socket failed, so that instances without a working socket can still
    // notice each other. With no guard path the socket alone decides.
    if (guardPath_.isEmpty() || takeGuard()) return started;
    // Another process holds the lock, so an instance is alive although it could not be asked. The
    // server is closed again, as this process is not to be the primary.
    if (errno == EWOULDBLOCK) {
        server_.close();
        if (reason_.isEmpty()) reason_ = QStringLiteral("its socket does not answer");
        return Start::unreachable;
    }
    // Any other failure of the lock does not change the result; it is mentioned only when there
    // was no socket either.
    if (started == Start::unavailable)
        reason_ += QStringLiteral("; cannot lock ") + guardPath_ + QStringLiteral(": ") +
                   QString::fromLocal8Bit(std::strerror(errno));
    return started;
}

// Held by an open descriptor, so the system lets go of it however this process ends.
bool SingleInstance::takeGuard() {
    const QByteArray name = QFile::encodeName(guardPath_);
    // Close-on-exec matters here: a child program that inherited the descriptor would keep the
    // lock after this process is gone. A symbolic link at the path makes the open fail.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // Does not wait, so a held lock shows at once as `EWOULDBLOCK`.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // `close` may change `errno`, which `start` reads to tell a held lock from other failures.
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    guardFd_ = fd;
    return true;
}

// An empty result means success: the socket is connected and its peer belongs to this user.
// Otherwise the value says why not.
std::optional<SingleInstance::Reach> SingleInstance::connect(const QString& path, QLocalSocket& socket) {
    switch (inspect(path)) {
        case SocketFile::absent:
            return Reach::none;
        case SocketFile::foreign:
            return Reach::refused;
        case SocketFile::ours:
            break;
    }
    socket.connectToServer(path);
    // Nobody listening: the file is left from a process that is gone.
    if (!socket.waitForConnected(kConnectTimeoutMs)) return Reach::none;
    // Checked before the caller writes anything, so no command goes to another user's process.
    if (!peerIsThisUser(socket.socketDescriptor())) {
        socket.abort();
        return Reach::refused;
    }
    return std::nullopt;
}

SingleInstance::Reach SingleInstance::askRunning() {
    QLocalSocket socket;
    if (auto failed = connect(path_, socket)) {
        if (*failed == Reach::refused)
            reason_ = inspect(path_) == SocketFile::ours
                          ? QStringLiteral("the process listening on ") + path_ + QStringLiteral(" is another user's")
                          : path_ + QStringLiteral(" is not a socket of this user's");
        return *failed;
    }
    socket.write(kReopenCommand);
    // `asked` means that the command was sent, not that the other instance has acted on it. If it
    // could not be sent, the caller goes on as if no one were there.
    const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    // The socket may already be closed by now; waiting makes sense only while it is still closing.
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectTimeoutMs);
    return sent ? Reach::asked : Reach::none;
}

SingleInstance::Request SingleInstance::requestDockRestart(const QString& socketPath) {
    if (socketPath.isEmpty() || !isPrivateDirectory(QFileInfo(socketPath).absolutePath()))
        return Request::refused;
    QLocalSocket socket;
    if (auto failed = connect(socketPath, socket))
        return *failed == Reach::refused ? Request::refused : Request::notRunning;
    socket.write(kRestartDockCommand);
    if (!socket.waitForBytesWritten(kConnectTimeoutMs)) return Request::noAnswer;
    // Waits for a whole line, since a reply may come in pieces. The timeout starts again with each
    // piece.
    while (!socket.canReadLine() && socket.waitForReadyRead(kClientTimeoutMs)) {
    }
    // `readLine` keeps the newline, so the comparison covers the whole reply with its ending.
    const bool done = socket.canReadLine() && socket.readLine(kMaxMessage + 1) == kDoneReply;
    socket.abort();
    return done ? Request::done : Request::noAnswer;
}

bool SingleInstance::listen() {
    // Looks again, because the path may have changed since `askRunning` looked.
    switch (inspect(path_)) {
        case SocketFile::foreign:
            reason_ = path_ + QStringLiteral(" is not a socket of this user's");
            return false;
        case SocketFile::ours:
            // A socket of ours that gets here did not take the command, and listening would fail
            // while its file is in place.
            if (!QFile::remove(path_)) {
                reason_ = QStringLiteral("cannot replace the stale socket ") + path_;
                return false;
            }
            break;
        case SocketFile::absent:
            break;
    }
    // Has to be set before listening, as it governs the access rights the socket file is created
    // with.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (server_.listen(path_)) return true;
    reason_ = QStringLiteral("cannot listen on ") + path_ + QStringLiteral(": ") + server_.errorString();
    return false;
}

void SingleInstance::accept(QLocalSocket* client) {
    if (!client) return;
    // Connected before the check below, so a connection that is turned away is deleted too.
    QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    if (!peerIsThisUser(client->socketDescriptor())) {
        client->abort();
        return;
    }
    // Bounds what a peer can make this process hold in memory.
    client->setReadBufferSize(kMaxMessage);
    QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] { read(*client); });
    // A peer that says nothing is not kept waiting on.
    QTimer::singleShot(kClientTimeoutMs, client, [client] { client->abort(); });
    // What arrived before the connection was taken has already been announced.
    read(*client);
}

void SingleInstance::read(QLocalSocket& client) {
    // An incomplete line stays in the buffer until `readyRead` brings the rest. Only the first
    // line of a connection is acted on.
    if (client.canReadLine()) {
        const QByteArray line = client.readLine(kMaxMessage + 1);
        // Without a handler the restart command counts as not taken, and the client ends with
        // `noAnswer`.
        const bool restart = line == kRestartDockCommand && onRestartDock_;
        // The answer is sent before the connection closes; a command not taken gets none.
        if (restart) client.write(kDoneReply);
        // Lets the reply go out before the connection closes. The handlers run after this, so the
        // reply says that the restart was accepted, not that it is finished.
        client.disconnectFromServer();
        if (line == kReopenCommand && onReopen_) onReopen_();
        if (restart) onRestartDock_();
        return;
    }
    // That long without a line is not our command.
    if (client.bytesAvailable() >= kMaxMessage) client.abort();
}

}  // namespace rivurazi::desktop
