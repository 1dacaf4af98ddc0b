#pragma once

#include <QLocalServer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QLocalSocket;

namespace rivurazi::desktop {

// Keeps one running program per user. The first to start listens on a local socket that only
// this user can reach (in a folder of this user's that nobody else may enter); a later one finds
// it there, asks it to reopen and then exits. The running one answers only to its fixed commands
// (reopen, restart the Dock), and only from a peer of the same user where the system can tell, a
// few peers at a time. A socket file left by a process that crashed is replaced; should the
// running one stop listening (the process ran out of descriptors, the file was removed), it
// listens again as soon as it can.
class SingleInstance {
  public:
    enum class Start {
        primary,          // listening: this process is the running one
        reopenedRunning,  // another one runs and was asked to reopen: exit now, with status 0
        unavailable,      // the socket cannot be used (reason() says why); see isGuarded()
        unreachable,      // another one holds the guard but cannot be asked: do not run
    };
    static constexpr const char* kReopenCommand = "reopen\n";
    // Restarts the running program's Dock stand-in, as "killall Dock" restarts the platform's.
    static constexpr const char* kRestartDockCommand = "restart-dock\n";
    static constexpr const char* kDoneReply = "done\n";
    // `unreachable`: a program holds the guard but nothing answers on its socket.
    enum class Request { done, notRunning, refused, noAnswer, unreachable };
    static constexpr qint64 kMaxMessage = 64;
    static constexpr int kConnectTimeoutMs = 1000;
    static constexpr int kClientTimeoutMs = 2000;
    // Peers heard at once; one past them is read if its line is already there, else closed.
    static constexpr int kMaxClients = 8;
    // How often the running one makes sure it still listens.
    static constexpr int kWatchIntervalMs = 1000;

    // `socketPath` must lie in a private folder, such as defaultSocketPath() gives. With a
    // `guardPath` the running one also holds a lock on that file for its whole life: two
    // programs never run at once even when the socket cannot be used.
    explicit SingleInstance(QString socketPath, QString guardPath = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // `onReopen` runs on the main loop each time a later instance asks.
    Start start(std::function<void()> onReopen);
    // Runs on the main loop for each restart-dock request; without it such a request is refused.
    void setRestartDock(std::function<void()> restartDock) { onRestartDock_ = std::move(restartDock); }
    // Where the running one says that its socket stopped listening, and that it answers again.
    void setLog(std::function<void(const QString&)> log) { log_ = std::move(log); }
    // Asks the program listening at `socketPath` to restart its Dock, and waits for its answer.
    // With `guardPath`, a socket that does not answer is told apart from no program at all.
    [[nodiscard]] static Request requestDockRestart(const QString& socketPath, const QString& guardPath = {});
    [[nodiscard]] bool isListening() const { return server_.isListening(); }
    [[nodiscard]] const QString& socketPath() const { return path_; }
    // Why the socket could not be used, or why another one could not be asked.
    [[nodiscard]] const QString& reason() const { return reason_; }
    // Whether this process holds the guard.
    [[nodiscard]] bool isGuarded() const { return guardFd_ >= 0; }

    // "<folder>/instance.socket" in privateFolder(); empty when there is none.
    [[nodiscard]] static QString defaultSocketPath();
    // $XDG_RUNTIME_DIR/rivurazi when the runtime folder is this user's alone, else
    // <temp>/rivurazi-<uid>; made with mode 0700 when missing. None when the folder exists but
    // belongs to another user or others may enter it.
    [[nodiscard]] static std::optional<QString> privateFolder();
    // An existing directory, not a link, owned by this user, closed to everyone else.
    [[nodiscard]] static bool isPrivateDirectory(const QString& path);

  private:
    enum class Reach { none, asked, refused };
    // Connects `socket` to this user's program at `path`; nothing when it did, else why not.
    static std::optional<Reach> connect(const QString& path, QLocalSocket& socket);
    Reach askRunning();
    bool listen();
    bool takeGuard();
    Start startWithoutSocket();
    Start guardRefused(int error, Start otherwise);
    // Whether another process holds the guard at `guardPath`.
    static bool guardIsHeld(const QString& guardPath);
    void accept(QLocalSocket* client);
    void read(QLocalSocket& client);
    int connectedClients() const;
    void watch();

    QString path_;
    QString guardPath_;
    QString reason_;
    int guardFd_ = -1;
    QLocalServer server_;
    QTimer watch_;
    bool lost_ = false;
    std::function<void()> onReopen_;
    std::function<void()> onRestartDock_;
    std::function<void(const QString&)> log_;
};

}  // namespace rivurazi::desktop
