#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "backends/desktop/desktop_test_support.h"

namespace rivurazi::desktop::testing {

// Runs build/rivurazi as a user would without a display: offscreen, in a folder of its own with
// its own configuration home, and watches what it prints.
class ProgramRun {
  public:
    static constexpr int kPatienceMs = 30000;

    bool isReady() const { return dir_.isValid(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString folder() const { return dir_.path(); }
    void writeFile(const QString& name, const std::string& text) const {
        std::ofstream(path(name).toStdString()) << text;
    }
    std::string readFile(const QString& name) const {
        std::ifstream in(path(name).toStdString());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // What rivurazi-defaults prints or sets for this run's configuration home.
    int tool(const QStringList& args) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", path("config"));
        process.setProcessEnvironment(env);
        process.start(RIVURAZI_DEFAULTS_TOOL, args);
        if (!process.waitForFinished(kPatienceMs)) return -1;
        return process.exitCode();
    }

    void start(const std::map<QString, QString>& vars) {
        out_.clear();
        err_.clear();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", path("config"));
        for (const auto& [k, v] : vars) env.insert(k, v);
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(dir_.path());
        process_.start(RIVURAZI_PROGRAM, {});
        process_.waitForStarted(kPatienceMs);
    }
    // The exit status; -1 when it did not end by itself in time.
    int finish() {
        if (!process_.waitForFinished(kPatienceMs) || process_.exitStatus() != QProcess::NormalExit)
            return -1;
        collect();
        return process_.exitCode();
    }
    bool waitUntil(const std::function<bool()>& done) {
        return waitFor([&] {
            collect();
            return done();
        });
    }
    bool waitForErr(const std::string& text) {
        return waitUntil([&] { return err_.find(text) != std::string::npos; });
    }
    void terminate() const { ::kill(static_cast<pid_t>(process_.processId()), SIGTERM); }
    // Spins until the program's main function has begun: it catches SIGTERM, or Qt has loaded
    // its platform plugin (the application object is being made). Then it is as early as a
    // signal can meet the program's own code.
    bool waitUntilMainRuns() const {
        const std::string proc = "/proc/" + std::to_string(process_.processId());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream status(proc + "/status");
            for (std::string line; std::getline(status, line);)
                if (line.rfind("SigCgt:", 0) == 0 &&
                    (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1)
                    return true;
            std::ifstream maps(proc + "/maps");
            std::stringstream text;
            text << maps.rdbuf();
            if (text.str().find("libqoffscreen") != std::string::npos) return true;
        }
        return false;
    }

    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

    // The Dock's preference as it is in its defaults file.
    std::optional<bool> dockShowsIndicators() const {
        const auto domain = readFile("config/rivurazi/com.apple.dock.json");
        auto at = domain.find("\"show-process-indicators\"");
        if (at == std::string::npos) return std::nullopt;
        const auto end = domain.find('}', at);
        if (domain.find("\"value\": true", at) < end) return true;
        if (domain.find("\"value\": false", at) < end) return false;
        return std::nullopt;
    }

  private:
    void collect() {
        out_ += process_.readAllStandardOutput().toStdString();
        err_ += process_.readAllStandardError().toStdString();
    }

    QTemporaryDir dir_;
    QProcess process_;
    std::string out_, err_;
};

}  // namespace rivurazi::desktop::testing
