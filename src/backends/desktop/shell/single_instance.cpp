#include "backends/desktop/shell/single_instance.h"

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
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        return errno == ENOENT ? SocketFile::absent : SocketFile::foreign;
    }
    return S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid() ? SocketFile::ours : SocketFile::foreign;
}

bool peerIsThisUser(qintptr descriptor) {
#ifdef SO_PEERCRED
    ucred credentials{};
    socklen_t length = sizeof credentials;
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
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
        while (server_.hasPendingConnections()) accept(server_.nextPendingConnection());
    });
    // The server gives no sign when it stops listening (it does so when accepting fails), and
    // none when its file is removed: either leaves the program unreachable, so it is looked at.
    watch_.setInterval(kWatchIntervalMs);
    QObject::connect(&watch_, &QTimer::timeout, &server_, [this] { watch(); });
}

SingleInstance::~SingleInstance() {
    watch_.stop();
    server_.close();
    if (guardFd_ >= 0) ::close(guardFd_);
}

bool SingleInstance::isPrivateDirectory(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::optional<QString> SingleInstance::privateFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = isPrivateDirectory(runtime) ? runtime + QStringLiteral("/rivurazi")
                                                       : QDir::tempPath() + QStringLiteral("/rivurazi-") +
                                                             QString::number(::geteuid());
    // An existing folder is taken only as it is: never loosened, never someone else's.
    ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU);
    if (!isPrivateDirectory(folder)) return std::nullopt;
    return folder;
}

QString SingleInstance::defaultSocketPath() {
    auto folder = privateFolder();
    return folder ? *folder + QStringLiteral("/instance.socket") : QString();
}

SingleInstance::Start SingleInstance::start(std::function<void()> onReopen) {
    onReopen_ = std::move(onReopen);
    if (path_.isEmpty()) {
        reason_ = QStringLiteral("no private folder for its socket");
        return startWithoutSocket();
    }
    if (!isPrivateDirectory(QFileInfo(path_).absolutePath())) {
        reason_ = QFileInfo(path_).absolutePath() + QStringLiteral(" is not a folder of this user's alone");
        return startWithoutSocket();
    }
    // Two starting at once would each find no one and take the socket from the other. Held
    // until the guard is taken, so that a probe of the guard under this lock never meets a start.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    lock.tryLock(2 * kConnectTimeoutMs);
    switch (askRunning()) {
        case Reach::asked:
            return Start::reopenedRunning;
        case Reach::refused:
            if (reason_.isEmpty()) reason_ = path_ + QStringLiteral(" is not a socket of this user's");
            return startWithoutSocket();
        case Reach::none:
            break;
    }
    // A socket nobody answers on is replaced only when no other program holds the guard: one
    // that runs, its socket busy or lost for a moment, keeps it.
    const bool guarded = guardPath_.isEmpty() || takeGuard();
    const int error = errno;
    if (!guarded && error == EWOULDBLOCK) return guardRefused(error, Start::unavailable);
    if (listen()) {
        watch_.start();
        return Start::primary;
    }
    return guarded ? Start::unavailable : guardRefused(error, Start::unavailable);
}

// Without the socket, the guard alone keeps two programs apart.
SingleInstance::Start SingleInstance::startWithoutSocket() {
    if (guardPath_.isEmpty() || takeGuard()) return Start::unavailable;
    return guardRefused(errno, Start::unavailable);
}

SingleInstance::Start SingleInstance::guardRefused(int error, Start otherwise) {
    if (error == EWOULDBLOCK) {
        if (reason_.isEmpty()) reason_ = QStringLiteral("its socket does not answer");
        return Start::unreachable;
    }
    reason_ += QStringLiteral("; cannot lock ") + guardPath_ + QStringLiteral(": ") +
               QString::fromLocal8Bit(std::strerror(error));
    return otherwise;
}

// Held by an open descriptor, so the system lets go of it however this process ends.
bool SingleInstance::takeGuard() {
    const QByteArray name = QFile::encodeName(guardPath_);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    guardFd_ = fd;
    return true;
}

bool SingleInstance::guardIsHeld(const QString& guardPath) {
    if (guardPath.isEmpty()) return false;
    const int fd = ::open(QFile::encodeName(guardPath).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // lets go of the probe's own lock, if it got one
    return held;
}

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
                          ? QStringLiteral("the process listening on ") + path_ +
                                QStringLiteral(" is another user's")
                          : path_ + QStringLiteral(" is not a socket of this user's");
        return *failed;
    }
    socket.write(kReopenCommand);
    const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectTimeoutMs);
    return sent ? Reach::asked : Reach::none;
}

SingleInstance::Request SingleInstance::requestDockRestart(const QString& socketPath,
                                                           const QString& guardPath) {
    if (socketPath.isEmpty() || !isPrivateDirectory(QFileInfo(socketPath).absolutePath()))
        return Request::refused;
    QLocalSocket socket;
    if (auto failed = connect(socketPath, socket)) {
        if (*failed == Reach::refused) return Request::refused;
        // Under the start lock: a program in the middle of its start is not taken for one that runs.
        QLockFile lock(socketPath + QStringLiteral(".lock"));
        lock.tryLock(2 * kConnectTimeoutMs);
        return guardIsHeld(guardPath) ? Request::unreachable : Request::notRunning;
    }
    socket.write(kRestartDockCommand);
    if (!socket.waitForBytesWritten(kConnectTimeoutMs)) return Request::noAnswer;
    while (!socket.canReadLine() && socket.waitForReadyRead(kClientTimeoutMs)) {
    }
    const bool done = socket.canReadLine() && socket.readLine(kMaxMessage + 1) == kDoneReply;
    socket.abort();
    return done ? Request::done : Request::noAnswer;
}

bool SingleInstance::listen() {
    switch (inspect(path_)) {
        case SocketFile::foreign:
            reason_ = path_ + QStringLiteral(" is not a socket of this user's");
            return false;
        case SocketFile::ours:
            if (!QFile::remove(path_)) {
                reason_ = QStringLiteral("cannot replace the stale socket ") + path_;
                return false;
            }
            break;
        case SocketFile::absent:
            break;
    }
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (server_.listen(path_)) return true;
    reason_ = QStringLiteral("cannot listen on ") + path_ + QStringLiteral(": ") + server_.errorString();
    return false;
}

int SingleInstance::connectedClients() const {
    int n = 0;
    for (const auto* client : server_.findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly))
        n += client->state() == QLocalSocket::ConnectedState ? 1 : 0;
    return n;
}

void SingleInstance::accept(QLocalSocket* client) {
    if (!client) return;
    QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    if (!peerIsThisUser(client->socketDescriptor())) {
        client->abort();
        return;
    }
    client->setReadBufferSize(kMaxMessage);
    if (lost_) {
        lost_ = false;
        if (log_) log_(QStringLiteral("single-instance socket ") + path_ + QStringLiteral(" answers again"));
    }
    // Peers that say nothing must not use up the descriptors: past the few heard at once, one
    // whose line has not come with it is closed at once.
    if (connectedClients() > kMaxClients) {
        client->waitForReadyRead(0);  // takes in what has come, without waiting
        read(*client);
        // Closing, with its answer on the way, once its line was read.
        if (client->state() == QLocalSocket::ConnectedState) client->abort();
        return;
    }
    QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] { read(*client); });
    // A peer that says nothing is not kept waiting on.
    QTimer::singleShot(kClientTimeoutMs, client, [client] { client->abort(); });
    // What arrived before the connection was taken has already been announced.
    read(*client);
}

void SingleInstance::read(QLocalSocket& client) {
    if (client.canReadLine()) {
        const QByteArray line = client.readLine(kMaxMessage + 1);
        const bool restart = line == kRestartDockCommand && onRestartDock_;
        // The answer is sent before the connection closes; a command not taken gets none.
        if (restart) client.write(kDoneReply);
        client.disconnectFromServer();
        if (line == kReopenCommand && onReopen_) onReopen_();
        if (restart) onRestartDock_();
        return;
    }
    // That long without a line is not our command.
    if (client.bytesAvailable() >= kMaxMessage) client.abort();
}

}  // namespace rivurazi::desktop

namespace rivurazi::desktop {

// Said once for each loss: listening again can succeed at once (closing freed a descriptor) and
// be lost again with the next peer while the process has no more; it is back when a peer is heard.
void SingleInstance::watch() {
    if (server_.isListening() && inspect(path_) == SocketFile::ours) return;
    if (!lost_ && log_) {
        const QString why =
            server_.isListening() ? QStringLiteral("its file is gone") : server_.errorString();
        log_(QStringLiteral("single-instance socket ") + path_ + QStringLiteral(" stopped listening (") +
             why + QStringLiteral("); listening again as soon as it can"));
    }
    lost_ = true;
    server_.close();
    listen();  // else tried again on the next look
}

}  // namespace rivurazi::desktop
