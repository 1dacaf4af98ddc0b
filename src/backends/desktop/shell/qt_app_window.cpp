#include "backends/desktop/shell/qt_app_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "backends/desktop/drawing/qt_screen_space.h"
#include "backends/desktop/drawing/x11_window_roles.h"
#include "backends/desktop/shell/activation_policy_windows.h"

namespace rivurazi::desktop {

class QtAppWindow::Surface final : public QWidget {
  public:
    explicit Surface(QtAppWindow& owner)
        : QWidget(nullptr,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
          owner_(owner) {
        // A settings window closing must never end the program, whatever the application's setting.
        setAttribute(Qt::WA_QuitOnClose, false);
        auto* closeKey = new QShortcut(QKeySequence::Close, this);
        QObject::connect(closeKey, &QShortcut::activated, this, [this] { close(); });
    }

  protected:
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        // The window manager frames the window some time after it was placed.
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
            owner_.decorationMayHaveArrived();
        return handled;
    }
    void closeEvent(QCloseEvent* event) override {
        owner_.willClose();
        event->accept();
    }

    // Presses that no control took arrive here: they drag the window when it allows that.
    void mousePressEvent(QMouseEvent* event) override {
        dragging_ = false;
        if (!owner_.movableByBackground_ || event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        if (windowHandle() && windowHandle()->startSystemMove()) return;
        // The window system cannot move it for us; follow the pointer ourselves.
        dragging_ = true;
        pressOffset_ = event->globalPosition().toPoint() - pos();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
        move(event->globalPosition().toPoint() - pressOffset_);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        dragging_ = false;
        QWidget::mouseReleaseEvent(event);
    }

  private:
    QtAppWindow& owner_;
    bool dragging_ = false;
    QPoint pressOffset_;
};

QtAppWindow::QtAppWindow(const QString& title) : surface_(std::make_unique<Surface>(*this)) {
    auto* layout = new QVBoxLayout(surface_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    content_ = new QWidget(surface_.get());
    layout->addWidget(content_, 1);
    setTitle(title);
    ActivationPolicyWindows::mark(*surface_);
    X11WindowRoles::offerOnlyClose(*surface_);
}

QtAppWindow::~QtAppWindow() = default;

QWidget& QtAppWindow::widget() const {
    return *surface_;
}

void QtAppWindow::setTitle(const QString& title) {
    surface_->setWindowTitle(title);
}

QString QtAppWindow::title() const {
    return surface_->windowTitle();
}

void QtAppWindow::setToolbar(QWidget* toolbar) {
    if (toolbar_) delete toolbar_;
    toolbar_ = toolbar;
    if (!toolbar_) return;
    toolbar_->setParent(surface_.get());
    static_cast<QVBoxLayout*>(surface_->layout())->insertWidget(0, toolbar_, 0);
}

int QtAppWindow::toolbarHeight() const {
    if (!toolbar_) return 0;
    // Toolbars here have a fixed height; before the first layout it is all there is to go by.
    return toolbar_->minimumHeight() > 0 ? toolbar_->minimumHeight() : toolbar_->sizeHint().height();
}

std::optional<QMargins> QtAppWindow::reportedDecoration() const {
    if (QGuiApplication::platformName() == QLatin1String("offscreen") || !surface_->isVisible())
        return std::nullopt;
    if (auto extents = X11WindowRoles::frameExtents(*surface_)) return extents;
    // Window managers that do not say (i3): the frame Qt finds around the window, once there is one.
    const QRect outer = surface_->frameGeometry();
    const QRect inner = surface_->geometry();
    const QMargins m(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
    // Before the window system has framed a new window it reports no frame at all.
    if (m.isNull()) return std::nullopt;
    return m;
}

QMargins QtAppWindow::decoration() const {
    // Learnt only between calls (decorationMayHaveArrived), so that one placement's sizes and
    // position all use the same frame.
    if (knownDecoration_) return *knownDecoration_;
    return {0, kEstimatedTitleBarHeight, 0, 0};
}

void QtAppWindow::decorationMayHaveArrived(bool late) {
    // A drag moves the window many times a second: nothing to ask the window system then.
    if (!intendedFrame_ && knownDecoration_) return;
    auto reported = reportedDecoration();
    if (reported) {
        knownDecoration_ = reported;
    } else if (late && knownDecoration_ && surface_->isVisible()) {
        // Some managers say nothing more of a window they framed before: go by what they said.
        reported = knownDecoration_;
    } else {
        return;
    }
    if (!intendedFrame_) return;
    const Rect meant = *intendedFrame_;
    const QMargins used = intendedMargins_;
    intendedFrame_.reset();
    const QSize client = surface_->size();
    const QRectF meantClient = QtScreenSpace::current().toQt(meant).marginsRemoved(QMarginsF(used));
    const QRect at = surface_->geometry();  // the client area; pos() would be the frame's
    const bool placedAsMeant =
        std::abs(meantClient.left() - at.left()) < 1 && std::abs(meantClient.top() - at.top()) < 1;
    if (*reported == used && placedAsMeant) return;
    // Placed with a guessed frame, or put elsewhere as it was mapped (i3 places new floating
    // windows itself): the window keeps its size and goes where its centre was meant.
    const double width = client.width() + reported->left() + reported->right();
    const double height = client.height() + reported->top() + reported->bottom();
    setFrame(Rect(meant.midX() - width / 2, meant.midY() - height / 2, width, height), false);
}

void QtAppWindow::setContentSize(Size size) {
    surface_->resize(static_cast<int>(std::lround(size.width)),
                     static_cast<int>(std::lround(size.height)) + toolbarHeight());
}

Size QtAppWindow::frameSizeForContentSize(Size content) const {
    const QMargins m = decoration();
    return {content.width + m.left() + m.right(), content.height + toolbarHeight() + m.top() + m.bottom()};
}

Rect QtAppWindow::frame() const {
    const QRect outer = surface_->geometry().marginsAdded(decoration());
    return QtScreenSpace::current().toWindowServer(QRectF(outer));
}

void QtAppWindow::setFrame(const Rect& frame, bool display) {
    const QRectF outer = QtScreenSpace::current().toQt(frame);
    const QMargins m = decoration();
    // Kept until the window system next reports its frame, which may differ from the one used.
    intendedMargins_ = m;
    intendedFrame_ = frame;
    const QRect client(static_cast<int>(std::lround(outer.left())) + m.left(),
                       static_cast<int>(std::lround(outer.top())) + m.top(),
                       clientSizeForFrame(frame.size()).width(), clientSizeForFrame(frame.size()).height());
    surface_->setGeometry(client);
    if (display && surface_->isVisible()) surface_->repaint();
}

QSize QtAppWindow::clientSizeForFrame(Size frame) const {
    const QMargins m = decoration();
    return {std::max(0, static_cast<int>(std::lround(frame.width)) - m.left() - m.right()),
            std::max(0, static_cast<int>(std::lround(frame.height)) - m.top() - m.bottom())};
}

void QtAppWindow::setMinSize(Size size) {
    surface_->setMinimumSize(clientSizeForFrame(size));
}

void QtAppWindow::setMaxSize(Size size) {
    surface_->setMaximumSize(clientSizeForFrame(size));
}

void QtAppWindow::center() {
    const QScreen* screen = surface_->screen() ? surface_->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins m = decoration();
    const QSize outer = surface_->size().grownBy(m);
    // Level horizontally; a little above the middle, with two fifths of the free height above.
    const int left = area.left() + (area.width() - outer.width()) / 2;
    const int top = area.top() + (area.height() - outer.height()) * 2 / 5;
    surface_->setGeometry(QRect(QPoint(left + m.left(), top + m.top()), surface_->size()));
}

void QtAppWindow::makeKeyAndOrderFront() {
    if (surface_->isMinimized()) surface_->showNormal();
    surface_->show();
    surface_->raise();
    // A sheet open on the window comes forward with it and takes the keyboard, as it blocks it.
    QWidget& key = ActivationPolicyWindows::keyWindowOf(*surface_);
    if (&key != surface_.get()) {
        X11WindowRoles::bringToCurrentDesktop(*surface_, false);
        key.raise();
    }
    key.activateWindow();
    X11WindowRoles::bringToCurrentDesktop(key, true);
    if (intendedFrame_) {
        // Some window managers frame a window without moving it; look again a little later.
        for (int ms : {100, 400})
            QTimer::singleShot(ms, surface_.get(), [this] { decorationMayHaveArrived(true); });
    }
}

bool QtAppWindow::isVisible() const {
    return surface_->isVisible();
}

void QtAppWindow::close() {
    surface_->close();
}

void QtAppWindow::willClose() {
    if (willClose_) willClose_(*this);
}

}  // namespace rivurazi::desktop
