/*
 * Reads the desktop's screens and pointer from Qt and converts them with QtScreenSpace into
 * window-server coordinates. An instance only watches: screens coming, going or changing lead to
 * the changed_ callback, which gets no data, so the receiver asks current() again. The static
 * methods need no instance and read Qt afresh on each call.
 */
#include "backends/desktop/qt_screen_list.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include "backends/desktop/drawing/qt_screen_space.h"
#include "backends/desktop/drawing/x11_window_roles.h"

namespace rivurazi::desktop {

namespace {

// Hints are matched to screens by index in current(), so this order is part of the contract.
std::vector<QScreen*> primaryFirst() {
    std::vector<QScreen*> out;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) out.push_back(primary);
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary) out.push_back(s);
    return out;
}

// False too when no application exists yet.
bool onMainThread() {
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

QtScreenList::QtScreenList(std::function<void()> changed) : changed_(std::move(changed)) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    // Watches again before reporting, so a new screen's connections stand by the time changed_
    // runs.
    auto rewatch = [this] {
        watch();
        if (changed_) changed_();
    };
    QObject::connect(app, &QGuiApplication::screenAdded, context_.get(), rewatch);
    QObject::connect(app, &QGuiApplication::screenRemoved, context_.get(), rewatch);
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, context_.get(), rewatch);
    watch();
}

void QtScreenList::watch() {
    // One context per round of connections, so a screen is never watched twice.
    auto screens = std::make_unique<QObject>(context_.get());
    for (QScreen* s : QGuiApplication::screens()) {
        QObject::connect(s, &QScreen::geometryChanged, screens.get(), [this] {
            if (changed_) changed_();
        });
        QObject::connect(s, &QScreen::availableGeometryChanged, screens.get(), [this] {
            if (changed_) changed_();
        });
    }
    // A copy of the list, since each delete takes a child out of the context's own. Deleting an
    // old round's object cuts its connections.
    const QObjectList previous = context_->children();
    for (QObject* old : previous)
        if (old != screens.get()) delete old;
    // context_ owns the object as its parent; without the release it would be deleted here, and
    // the new connections with it.
    screens.release();
}

std::vector<Screen> QtScreenList::current(const std::vector<Screen>& hints) {
    std::vector<Screen> out;
    const auto space = QtScreenSpace::current();
    const auto screens = primaryFirst();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        QRect available = screens[i]->availableGeometry();
        // Some window managers (i3) publish no work area; their panels' struts tell it.
        if (available == screens[i]->geometry() && screens.size() == 1)
            available = X11WindowRoles::areaLeftByStruts(available, screens[i]->devicePixelRatio())
                            .value_or(available);
        Screen s{space.toWindowServer(screens[i]->geometry()), space.toWindowServer(available)};
        // A visible frame equal to the whole frame means no panel was reported; only then may a
        // hint step in, and only if its frame matches, so a hint for another screen size is
        // ignored.
        const bool toldNothing = s.visibleFrame == s.frame;
        if (toldNothing && i < hints.size() && hints[i].frame == s.frame)
            s.visibleFrame = hints[i].visibleFrame;
        out.push_back(s);
    }
    return out;
}

std::optional<Point> QtScreenList::mouseLocation() {
    if (!onMainThread()) return std::nullopt;
    const QPoint p = QCursor::pos();
    // The conversion takes rectangles, so the point travels as one of zero size.
    const Rect r = QtScreenSpace::current().toWindowServer(QRectF(p, QSizeF(0, 0)));
    return Point{r.x, r.y};
}

void QtScreenList::moveMouse(const Point& location) {
    // Only the offscreen desktop's pointer is ours to move; a real one belongs to the user.
    if (!onMainThread() || QGuiApplication::platformName() != QLatin1String("offscreen")) return;
    const QRectF q = QtScreenSpace::current().toQt(Rect(location.x, location.y, 0, 0));
    QCursor::setPos(q.topLeft().toPoint());
}

}  // namespace rivurazi::desktop
