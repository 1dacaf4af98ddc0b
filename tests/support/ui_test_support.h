#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <vector>

namespace rivurazi::testing {

inline constexpr int kPatienceMs = 5000;

// Spins the real event loop until `done` holds, for at most kPatienceMs.
template <typename Pred>
bool waitFor(Pred done) {
    return QTest::qWaitFor(done, kPatienceMs);
}

// Writes `image` as `<name>.png` into the test binary's build folder; returns the path.
inline std::string savePng(const QImage& image, const std::string& name) {
    const std::string path = std::string(RIVURAZI_TEST_OUTPUT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(image.save(QString::fromStdString(path))) << path;
    return path;
}

// What the window system shows of `window`: what its repaints left, not a fresh drawing.
inline QImage onScreen(const QWidget& window) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// `window` drawn afresh, to hold against what its repaints left.
inline QImage drawnAfresh(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// `area` of `image` enlarged `factor` times without smoothing, for looking at small details.
inline std::string saveZoomedPng(const QImage& image, const QRect& area, int factor,
                                 const std::string& name) {
    QImage part = image.copy(area);
    return savePng(part.scaled(part.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation), name);
}

// The widgets below `root` of a C++ type, in Qt's order. For our own widgets, which are built
// without moc, where Qt's findChildren cannot tell their types apart.
template <typename W>
std::vector<W*> childrenOfType(const QWidget& root) {
    std::vector<W*> found;
    for (QWidget* w : root.findChildren<QWidget*>()) {
        if (auto* match = dynamic_cast<W*>(w)) found.push_back(match);
    }
    return found;
}

// The first child of `root` of that type whose text (or object name) is `text`.
template <typename W>
W* findByText(QWidget& root, const QString& text) {
    for (W* w : root.findChildren<W*>()) {
        if (w->text() == text || w->objectName() == text) return w;
    }
    return nullptr;
}

// The one child of `root` with that object name, as type W (our widgets are built without moc, so
// the type is checked with dynamic_cast). Fails the test when there is none, or none of that type.
template <typename W = QWidget>
W& named(const QWidget& root, const char* objectName) {
    QWidget* found = root.findChild<QWidget*>(QString::fromLatin1(objectName));
    W* typed = dynamic_cast<W*>(found);
    if (typed == nullptr) {
        ADD_FAILURE() << "no " << (found ? "such typed " : "") << "child named \"" << objectName << '"';
        throw std::runtime_error(std::string("no child named ") + objectName);
    }
    return *typed;
}

// The top-level window with that object name, as the window system lists it; null while there
// is none.
inline QWidget* topLevelNamed(const char* objectName) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(objectName)) return window;
    return nullptr;
}

}  // namespace rivurazi::testing
