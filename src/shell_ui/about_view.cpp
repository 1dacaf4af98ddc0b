/*
 * Builds the About content as a widget tree whose changing values all come from one `AboutModel`.
 * Clicks, hover, showing and hiding are passed to the model; its change signal runs
 * modelChanged(), which sets the content's opacity and asks for repaints, and the painters then
 * read scale, rotation and opacity back from the model. The icon is not a child widget: the view
 * paints it into the area of an empty slot, so it can fade and scale apart from the content. The
 * model has to exist before the content is built, and the content before the view subscribes to
 * the model.
 */
#include "shell_ui/about_view.h"

#include <QAbstractButton>
#include <QDate>
#include <QFontDatabase>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/symbol_names.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_modifier.h"
#include "tooltip/vyn_tooltip_texts.h"
#include "widgets/program_icon.h"
#include "widgets/qt_text.h"
#include "widgets/shadow_blur.h"
#include "widgets/symbol_icons.h"

namespace rivurazi::ui {

using widgets::qtText;
using widgets::SymbolIcons;

namespace {

constexpr int kStackSpacing = 12;
constexpr int kTopSpace = 6;
constexpr int kBottomSpace = 20;
constexpr double kIconSide = 100;
constexpr double kIconCornerRadius = 22;
const QColor kOrange(255, 149, 0);
const QColor kRed(255, 59, 48);

// Sized in pixels, not points, so the text keeps its proportion to the fixed pixel sizes around
// it. `base` supplies the family; without one it is the application's default font.
QFont fontOf(int pixelSize, QFont::Weight weight, const QFont& base = QFont()) {
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// Label colours as fractions of the text colour: primary, secondary (half), and less.
QColor textColor(const QPalette& palette, double alpha) {
    QColor color = palette.color(QPalette::WindowText);
    // Replaces the colour's own alpha rather than multiplying it, so setting a colour on a palette
    // that already carries one does not fade it twice.
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}
constexpr double kSecondary = 0.5;

void setTextColor(QWidget& widget, double alpha) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, textColor(palette, alpha));
    widget.setPalette(palette);
}

QLabel* label(const QString& text, const char* name, const QFont& font, double alpha, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    // The label already has its parent, so the palette read here is the inherited one.
    setTextColor(*label, alpha);
    return label;
}

// A fixed empty item of the stack, with the stack's spacing on either side as every item has; a
// layout's own spacer takes none.
QWidget* stackSpace(QWidget* parent, int height) {
    auto* space = new QWidget(parent);
    // A press on the empty area is handled as if this widget were not there.
    space->setAttribute(Qt::WA_TransparentForMouseEvents);
    space->setFixedHeight(height);
    return space;
}

// Lengths are in logical pixels. The offset is not part of the blurred image; paintIcon() applies
// it when drawing.
struct Shadow {
    double alpha;
    double blur;
    double offsetY;
};
// paintIcon() pairs these by index with the cached images, so this is also the drawing order: the
// wide, soft shadow first, the tight one over it.
constexpr Shadow kIconShadows[] = {{0.15, 10, 5}, {0.08, 3, 2}};

// Twice the blur radius is four standard deviations, by which distance the blur has all but faded
// out, so the image's edge does not show: 20 pixels for a blur of 10.
double shadowMargin(const Shadow& shadow) {
    return shadow.blur * 2;
}

// The icon's shadow, with room around it for the blur, in device pixels.
QImage shadowImage(const Shadow& shadow, qreal dpr, double margin) {
    const double side = kIconSide + 2 * margin;
    // Rounded up so that a fractional ratio loses no part of a pixel. For the wide shadow the side
    // is 100 + 2 × 20 = 140, which makes 210 device pixels at a ratio of 1.5.
    QImage image(QSize(static_cast<int>(std::ceil(side * dpr)), static_cast<int>(std::ceil(side * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is given its ratio and blurred.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The image still has a ratio of 1 here, so the scale is applied by hand. Were the ratio
        // set before the painter began, Qt would scale as well and the shape would come out too
        // large.
        p.scale(dpr, dpr);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(margin, margin, kIconSide, kIconSide), kIconCornerRadius,
                             kIconCornerRadius);
        p.fillPath(shape, Qt::black);
    }
    // A blur radius spans about two standard deviations.
    image.setDevicePixelRatio(dpr);
    // The deviation is wanted in device pixels, hence the ratio: a blur of 10 at a ratio of 2
    // gives 10. The alphas 0.15 and 0.08 become 38 and 20 of 255.
    return widgets::castShadow(image, QColor(0, 0, 0, qRound(255 * shadow.alpha)), shadow.blur * dpr / 2);
}

// The update control: the circling arrows, turned as far as the model has them now.
class UpdateControl : public QAbstractButton {
  public:
    UpdateControl(const AboutModel& model, QWidget* parent) : QAbstractButton(parent), model_(model) {
        setObjectName(QStringLiteral("updateControl"));
        setFixedSize(kSide, kSide);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const qreal dpr = devicePixelRatioF();
        const QPixmap glyph = SymbolIcons::pixmap(symbols::kArrowTriangleCirclePath, 13,
                                                  textColor(palette(), isDown() ? 0.8 : kSecondary), dpr);
        const QPointF centre = QRectF(rect()).center();
        // Only the glyph turns; the focus ring below is laid out in the widget's own coordinates,
        // so the transform has to be undone first.
        p.save();
        p.translate(centre);
        p.rotate(model_.presentedUpdateCheckRotation());
        // Half of the glyph's 13 pixels, which puts its centre on the origin so that it turns in
        // place.
        p.drawPixmap(QPointF(-6.5, -6.5), glyph);
        p.restore();
        if (hasFocus()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
            p.setBrush(Qt::NoBrush);
            // Inset by half the pen's width, so the whole stroke stays inside the widget.
            p.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
        }
    }

  private:
    // The symbol's size in a small borderless button, with room for the focus ring.
    static constexpr int kSide = 15;
    const AboutModel& model_;
};

// The maker link: image and name without button chrome, grown a little while the pointer is on it.
class MakerLink : public QAbstractButton {
  public:
    MakerLink(AboutModel& model, QWidget* parent) : QAbstractButton(parent), model_(model) {
        setObjectName(QStringLiteral("makerLink"));
        setText(qtText(model.configuration().makerName));
        setFont(fontOf(13, QFont::Medium));
        // Reached by Tab but not by a click, so pressing the link with the mouse does not leave a
        // focus ring on it.
        setFocusPolicy(Qt::TabFocus);
        const auto png = model.configuration().makerImage;
        // Data that cannot be decoded leaves the pixmap null; imageWidth() is then 0 and the link
        // shows its text alone.
        image_.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG");
    }

    QSize sizeHint() const override {
        const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
        // Room for the hover scale, so the grown link is never clipped.
        return {qRound((imageWidth() + kSpacing + text.width()) * 1.08),
                static_cast<int>(std::ceil(kImageHeight * AboutModel::kHoverScale))};
    }
    // Equal to the preferred size, so a layout cannot squeeze the link below the room it needs
    // when grown.
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    // No hover state is kept here: the model is told, and paintEvent() reads the resulting scale
    // back from it.
    void enterEvent(QEnterEvent*) override { model_.pointerEnteredMakerLink(); }
    void leaveEvent(QEvent*) override { model_.pointerExitedMakerLink(); }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPointF centre = QRectF(rect()).center();
        const double scale = model_.makerLinkScale();
        // With the origin at the centre the link grows evenly to all sides; every position below
        // is relative to that centre.
        p.translate(centre);
        p.scale(scale, scale);
        const double textWidth = fontMetrics().horizontalAdvance(text());
        const double width = imageWidth() + kSpacing + textWidth;
        double x = -width / 2;
        if (!image_.isNull()) {
            p.drawPixmap(QRectF(x, -kImageHeight / 2, imageWidth(), kImageHeight), image_,
                         QRectF(image_.rect()));
        }
        x += imageWidth() + kSpacing;
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        // The spare pixel of width keeps rounding in the measured text width from cutting off the
        // last letter.
        p.drawText(QRectF(x, -kImageHeight / 2, textWidth + 1, kImageHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
        // Still under the hover transform, so the ring grows together with the link.
        if (hasFocus()) {
            p.setPen(QPen(palette().color(QPalette::Highlight), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(-width / 2 - 3, -kImageHeight / 2 - 2, width + 6, kImageHeight + 4), 4,
                              4);
        }
    }

  private:
    static constexpr double kImageHeight = 20;
    static constexpr double kSpacing = 6;
    // Keeps the picture's proportions at the fixed height: 60 by 40 pixels is drawn 30 wide. The
    // height check also guards the division.
    [[nodiscard]] double imageWidth() const {
        if (image_.isNull() || image_.height() == 0) return 0;
        return kImageHeight * image_.width() / image_.height();
    }

    AboutModel& model_;
    QPixmap image_;
};

// The version text and the update control on a light capsule.
class VersionPill : public QWidget {
  public:
    explicit VersionPill(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("versionPill")); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(128, 128, 128, qRound(255 * 0.10)));
        // A radius of half the height makes the ends semicircles whatever height the layout gives.
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
};

}  // namespace

// The platform cursor stack is Qt's override cursor stack.
class AboutView::Cursor : public PointerCursorStack {
  public:
    // The override stack belongs to the whole application, so a push left without its pop would
    // keep the hand over every window.
    void pushPointingHand() override { QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor)); }
    void pop() override { QGuiApplication::restoreOverrideCursor(); }
};

AboutView::AboutView(Services services, AboutConfiguration configuration, const BundleInfo& bundle,
                     QWidget* parent)
    : QWidget(parent), cursor_(std::make_unique<Cursor>()) {
    setObjectName(kObjectName);
    // The model is handed `*cursor_`, which is why the cursor is made in the initialiser list.
    // Only `checkForUpdates` and `log` are moved out of `services`; its tooltip panel is still
    // read below. The main loop, clock and workspace are references and have to outlive the view.
    model_ = std::make_unique<AboutModel>(
        AboutModel::Environment{services.mainLoop, services.clock, services.workspace, *cursor_,
                                std::move(services.checkForUpdates),
                                [] { return QDate::currentDate().year(); }, std::move(services.log)},
        std::move(configuration), bundle);

    // The view itself gets no layout: placeStack() sets this widget's geometry, which lets the
    // stack be taller than the view.
    stack_ = new QWidget(this);
    stack_->setObjectName(QStringLiteral("aboutStack"));
    auto* layout = new QVBoxLayout(stack_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kStackSpacing);
    layout->addWidget(stackSpace(stack_, kTopSpace));
    // Stays empty and only reserves the place that iconRect() reports. It sits outside `content_`,
    // so the content's opacity effect does not touch the icon.
    iconSlot_ = new QWidget(stack_);
    iconSlot_->setObjectName(QStringLiteral("icon"));
    iconSlot_->setFixedSize(static_cast<int>(kIconSide), static_cast<int>(kIconSide));
    layout->addWidget(iconSlot_, 0, Qt::AlignHCenter);
    content_ = makeContent(services.tooltipPanel);
    content_->setParent(stack_);
    // The only item with a stretch, so all spare height goes to the content, where the flexible
    // space takes it up.
    layout->addWidget(content_, 1);

    contentOpacity_ = new QGraphicsOpacityEffect(content_);
    content_->setGraphicsEffect(contentOpacity_);
    // Connected only now because modelChanged() uses the effect, the update control and the maker
    // link without null checks. The direct call that follows brings them to the model's starting
    // state, which no signal announces.
    modelSubscription_ = model_->changed.connect([this] { modelChanged(); });
    modelChanged();
}

// Defined here because `Cursor` is an incomplete type in the header. Members go in reverse order:
// the subscription, then the model, then the cursor stack the model uses.
AboutView::~AboutView() = default;

// Builds the column from top to bottom and, on the way, sets `updateControl_`, `makerLink_` and
// `footer_`, which the event handlers later rely on. Needs `model_` to exist.
QWidget* AboutView::makeContent(const std::shared_ptr<VynTooltipFloatingPanelController>& tooltipPanel) {
    const AboutConfiguration& config = model_->configuration();
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("aboutContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kStackSpacing);

    auto* titleBlock = new QVBoxLayout();
    titleBlock->setSpacing(6);
    titleBlock->addWidget(
        label(qtText(config.productName), "title", fontOf(28, QFont::DemiBold), 1, content));
    titleBlock->addWidget(
        label(qtText(kAboutTagline), "tagline", fontOf(14, QFont::Normal), kSecondary, content));
    layout->addLayout(titleBlock);

    auto* pill = new VersionPill(content);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 4, 6, 4);
    pillRow->setSpacing(6);
    const QFont mono = fontOf(11, QFont::Medium, QFontDatabase::systemFont(QFontDatabase::FixedFont));
    pillRow->addWidget(label(qtText(model_->versionText()), "version", mono, kSecondary * 0.7, pill));
    auto* update = new UpdateControl(*model_, pill);
    connect(update, &QAbstractButton::clicked, this, [this] { model_->pressUpdateControl(); });
    // The control paints only a glyph and has no text, so assistive tools need a name given to
    // them.
    update->setAccessibleName(qtText(tooltips::kAboutCheckForUpdates));
    updateControl_ = update;
    pillRow->addWidget(update);
    layout->addWidget(pill, 0, Qt::AlignHCenter);

    auto* website = new QPushButton(qtText(config.websiteHost), content);
    website->setObjectName(QStringLiteral("website"));
    website->setFont(fontOf(12, QFont::Medium));
    website->setIcon(SymbolIcons::icon(symbols::kGlobe, textColor(palette(), 0.85)));
    website->setIconSize(QSize(13, 13));
    // Measured after the font, icon and icon size are set, since the size hint depends on all
    // three.
    website->setMinimumSize(website->sizeHint() + QSize(14, 0));
    connect(website, &QPushButton::clicked, this,
            [this] { opened(model_->openWebsite(), model_->configuration().websiteAddress); });
    layout->addWidget(website, 0, Qt::AlignHCenter);

    if (tooltipPanel) {
        VynTooltipModifier::attach(*update, tooltipPanel, {.text = tooltips::kAboutCheckForUpdates});
        VynTooltipModifier::attach(*website, tooltipPanel, {.text = tooltips::kAboutWebsite});
    }

    // A flexible space: it collapses first, spacing included, when the window is short of room.
    layout->addStretch(1);

    auto* maker = new QVBoxLayout();
    maker->setSpacing(8);
    maker->setContentsMargins(0, 8, 0, 8);
    maker->addWidget(label(qtText(kAboutMadeWithCareBy), "madeWithCareBy", fontOf(11, QFont::Normal),
                           kSecondary, content));
    makerLink_ = new MakerLink(*model_, content);
    // `makerLink_` is held as a plain QWidget because its class is local to this source file,
    // hence the cast to reach the click signal.
    connect(static_cast<QAbstractButton*>(makerLink_), &QAbstractButton::clicked, this,
            [this] { opened(model_->openMakerWebsite(), model_->configuration().makerAddress); });
    // Return presses the focused button, as Space does; outside a dialog Qt's buttons leave it.
    for (QWidget* button : {static_cast<QWidget*>(update), static_cast<QWidget*>(website), makerLink_})
        button->installEventFilter(this);
    maker->addWidget(makerLink_, 0, Qt::AlignHCenter);
    layout->addLayout(maker);

    // Left empty here; showEvent() fills it in.
    footer_ = label(QString(), "footer", fontOf(10, QFont::Normal), kSecondary * 0.5, content);
    layout->addWidget(footer_);
    layout->addWidget(stackSpace(content, kBottomSpace));
    return content;
}

void AboutView::modelChanged() {
    const double opacity = model_->contentOpacity();
    contentOpacity_->setOpacity(opacity);
    // Drawn straight once opaque: the effect would only cost an extra pass.
    contentOpacity_->setEnabled(opacity < 1);
    // The view paints the icon itself, so it repaints the slot with room around it for the
    // shadows. The two controls paint model values of their own and have to be asked separately.
    update(iconRect().toAlignedRect().adjusted(-24, -24, 24, 24));
    updateControl_->update();
    makerLink_->update();
}

bool AboutView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = dynamic_cast<QAbstractButton*>(watched);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the number pad arrives with the keypad modifier, which is masked out so that it
        // counts as plain. With Shift, Control or another modifier held, the key takes its usual
        // path.
        if (button && enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            button->click();
            // Ends the event here, so neither the button nor its parents handle the same key
            // again.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AboutView::opened(AboutModel::Opened result, const std::string& address) {
    if (result != AboutModel::Opened::refused) return;
    // open() returns at once, so the box lives on the heap and deletes itself when closed. Being
    // modal to this window only, it leaves the program's other windows usable.
    auto* box = new QMessageBox(QMessageBox::Warning, QString(), qtText(kAboutAddressNotOpened),
                                QMessageBox::Ok, window());
    box->setObjectName(QStringLiteral("addressNotOpened"));
    box->setInformativeText(QString::fromUtf8(kAboutAddressNotOpenedDetail).arg(qtText(address)));
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

void AboutView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Asked for again at each showing rather than kept from construction. It comes before
    // placeStack() because the footer's height is part of what is measured there, and appear()
    // comes last so that its changes find the stack in place.
    footer_->setText(qtText(model_->footerText()));
    placeStack();
    model_->appear();
}

void AboutView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeStack();
}

// As a declarative stack in a fixed frame: every item keeps its natural height, the flexible
// space takes what is left, and a stack taller than the frame is centred on it rather than
// squeezed.
void AboutView::placeStack() {
    // With a natural height of 340 in a view of 360, the stack gets 360 at y = 0 and the flexible
    // space absorbs 20. With 380 it keeps 380 at y = -10, cut equally at top and bottom.
    const int natural = stack_->layout()->minimumSize().height();
    const int h = std::max(height(), natural);
    stack_->setGeometry(0, (height() - h) / 2, width(), h);
}

// Mapped through the stack, so the result follows wherever placeStack() has put it.
QRectF AboutView::iconRect() const {
    return {QPointF(iconSlot_->mapTo(this, QPoint(0, 0))), QSizeF(iconSlot_->size())};
}

void AboutView::hideEvent(QHideEvent* event) {
    // A hidden link gets no leave event; the cursor must not stay a hand.
    model_->pointerExitedMakerLink();
    QWidget::hideEvent(event);
}

void AboutView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wash(QPointF(0, 0), QPointF(width(), height()));
    QColor orange = kOrange, red = kRed;
    orange.setAlphaF(0.02f);
    red.setAlphaF(0.015f);
    wash.setColorAt(0, orange);
    wash.setColorAt(0.5, Qt::transparent);
    wash.setColorAt(1, red);
    // The wash is translucent and lets the window's background show through. It goes down before
    // the icon so that it does not tint it.
    p.fillRect(rect(), wash);
    paintIcon(p, iconRect());
}

void AboutView::paintIcon(QPainter& p, const QRectF& slot) const {
    const double opacity = model_->iconOpacity();
    if (opacity <= 0) return;
    p.save();
    p.setOpacity(opacity);
    const QPointF centre = slot.center();
    const double scale = model_->iconScale();
    // Moves the slot's centre to the origin, scales, and moves back, so the icon grows about its
    // own centre while the code below keeps using the slot's coordinates.
    p.translate(centre);
    p.scale(scale, scale);
    p.translate(-centre);

    const qreal dpr = devicePixelRatioF();
    // The images are made together, so the first one's ratio stands for both. A move to a screen
    // with another ratio makes them anew.
    if (shadows_.empty() || shadows_.front().devicePixelRatio() != dpr) {
        shadows_.clear();
        for (const Shadow& shadow : kIconShadows)
            shadows_.push_back(shadowImage(shadow, dpr, shadowMargin(shadow)));
    }
    for (std::size_t i = 0; i < shadows_.size(); ++i) {
        const Shadow& shadow = kIconShadows[i];
        const double margin = shadowMargin(shadow);
        // The margin is taken off again so that the shape inside the image lands under the icon.
        // The wide shadow is drawn at (-20, -15) from the slot's corner, which puts its shape 5
        // pixels lower than the icon.
        p.drawImage(slot.topLeft() + QPointF(-margin, shadow.offsetY - margin), shadows_[i]);
    }

    QPainterPath shape;
    shape.addRoundedRect(slot, kIconCornerRadius, kIconCornerRadius);
    const QIcon appIcon = QGuiApplication::windowIcon();
    if (!appIcon.isNull()) {
        // Rounds the corners of the application's icon; the restore() at the end lifts the clip
        // again.
        p.setClipPath(shape);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(slot.toRect(), appIcon.pixmap(slot.size().toSize(), dpr));
    } else {
        widgets::paintProgramIcon(p, slot, dpr);
    }
    p.restore();
}

}  // namespace rivurazi::ui
