/*
 * Composes the given windows into an image of the primary screen and saves it as a PNG. A null
 * image stands for "no screen" between the two steps: `primaryScreen` returns it and `writePng`
 * turns it into an error text.
 */
#include "desktop_main/screen_capture.h"

#include <QGuiApplication>
#include <QImageWriter>
#include <QScreen>

#include "backends/desktop/drawing/qt_screen_space.h"
#include "backends/desktop/drawing/window_compositor.h"

namespace rivurazi::desktop {

QImage ScreenCapture::primaryScreen(const std::vector<std::shared_ptr<Window>>& windows) {
    const auto frames = QtScreenSpace::current().screenFrames();
    if (frames.empty()) return {};
    const QScreen* primary = QGuiApplication::primaryScreen();
    WindowCompositor compositor(frames.front(), primary ? primary->devicePixelRatio() : 1);
    return compositor.composite(windows);
}

std::optional<std::string> ScreenCapture::writePng(const QImage& image, const std::filesystem::path& path) {
    if (image.isNull()) return "there is no screen to capture";
    std::error_code ec;
    // A bare name such as "shot.png" has no parent folder, so there is nothing to create and `ec`
    // stays clear.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return "cannot create " + path.parent_path().string() + ": " + ec.message();
    // The format is named outright, so the path's extension does not choose it.
    QImageWriter writer(QString::fromStdString(path.string()), "png");
    if (!writer.write(image))
        return "cannot write " + path.string() + ": " + writer.errorString().toStdString();
    return std::nullopt;
}

}  // namespace rivurazi::desktop
