/*
 * Shows the tooltip catalog in a scrollable window, drawing each text with the same bubble widget
 * as the floating tooltip. presentCatalogWindow() builds a new view, whose constructor turns each
 * catalog entry into a label over a bubble, and puts it into a window kept between calls. The
 * controller owns the window, and Qt's parent links own what is inside it.
 */
#include "tooltip/vyn_tooltip_debug_window_controller.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "tooltip/vyn_tooltip_bubble.h"
#include "tooltip/vyn_tooltip_catalog.h"
#include "widgets/qt_text.h"

namespace rivurazi::ui {

namespace {

constexpr const char* kWindowTitle = "Vyn Tooltip Debug";
constexpr const char* kHeadline = "Tooltip catalog";
constexpr const char* kHint =
    "Launch with -VynTooltipDebugShowAll or call VynTooltipDebug.presentCatalogWindow().";

// The label has no parent yet; the layout it is added to gives it one.
QLabel* label(std::string_view text, int pixelSize, QFont::Weight weight, bool secondary) {
    auto* l = new QLabel(widgets::qtText(text));
    QFont font = l->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    l->setFont(font);
    l->setWordWrap(true);
    if (secondary) {
        QPalette palette = l->palette();
        QColor ink = palette.color(QPalette::WindowText);
        // Only the opacity changes, so the ink keeps the palette's colour in light and dark alike.
        ink.setAlphaF(0.55);
        palette.setColor(QPalette::WindowText, ink);
        l->setPalette(palette);
    }
    return l;
}

QWidget* entryView(const VynTooltipCatalog::Entry& entry) {
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(label(entry.element, 10, QFont::DemiBold, true));
    const Size bubble = measureBubble(entry.text);
    // The 32 is the shadow's 16 points on both sides: a bubble of 80 by 27 gets a widget of 112 by
    // 59.
    layout->addWidget(new VynTooltipBubble(entry.text, {bubble.width + 32, bubble.height + 32}), 0,
                      Qt::AlignLeft);
    return view;
}

}  // namespace

VynTooltipDebugCatalogView::VynTooltipDebugCatalogView(QWidget* parent) : QScrollArea(parent) {
    setMinimumSize(380, 400);
    // The list follows the viewport's width, so long labels wrap; with the horizontal bar off,
    // wider content could not be scrolled to.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setObjectName(QLatin1String(kObjectName));

    auto* list = new QWidget;
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(label(kHeadline, 13, QFont::DemiBold, false));
    layout->addWidget(label(kHint, 10, QFont::Normal, true));
    for (const auto& entry : VynTooltipCatalog::entries()) layout->addWidget(entryView(entry));
    // Comes last because QScrollArea wants the widget's layout in place by now. The scroll area
    // then owns the list.
    setWidget(list);
}

VynTooltipDebugWindowController::VynTooltipDebugWindowController() = default;
VynTooltipDebugWindowController::~VynTooltipDebugWindowController() = default;

void VynTooltipDebugWindowController::presentCatalogWindow() {
    auto* content = new VynTooltipDebugCatalogView;
    if (!window_) {
        // Made without a parent, so window_ is the sole owner. Setting Qt::WA_DeleteOnClose on it
        // would leave that pointer dangling after a close.
        window_ =
            std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                   Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
        window_->setObjectName(QLatin1String(kWindowName));
        window_->setWindowTitle(widgets::qtText(kWindowTitle));
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        window_->resize(kWidth, kHeight);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Centring happens just once, so later calls leave the window where the user put it.
            // An available area of 1920 by 1040 at the origin puts the 420 by 720 window at (750,
            // 160).
            QRect frame(QPoint(), window_->size());
            frame.moveCenter(screen->availableGeometry().center());
            window_->move(frame.topLeft());
        }
    }
    // Deleting the old view also takes it out of the layout, so the window never holds two. The
    // QPointer is null on the first call.
    if (content_) delete content_.data();
    window_->layout()->addWidget(content);
    content_ = content;
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace rivurazi::ui
