/*
 * Builds a row of checkable buttons that act as one choice, and paints them as parts of a single
 * rounded frame. The constructor gives each button its place in the row, which decides the corners
 * it rounds and the sides where it leaves room for the focus ring. A click checks the button
 * itself; the control's handler then has setSelected uncheck the rest and reports the index. Arrow
 * keys move the focus and leave the selection alone. The widget tree owns the buttons, while
 * segments_ keeps plain pointers in option order.
 */
#include "widgets/segmented_control.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "widgets/contrast.h"
#include "widgets/focus_ring.h"
#include "widgets/symbol_icons.h"

namespace rivurazi::widgets {

namespace {

constexpr int kSymbolSide = 12;
constexpr int kHeight = 24;
constexpr int kPaddingX = 8;
constexpr int kGap = 4;

class Segment : public QAbstractButton {
  public:
    enum class Position { leading, middle, trailing, only };

    Segment(const SegmentedControl::Option& option, Position position, QWidget* parent)
        : QAbstractButton(parent), symbol_(option.symbol), position_(position) {
        setText(option.title);
        setAccessibleName(option.title);
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        const int text = fontMetrics().horizontalAdvance(this->text());
        const int symbol = symbol_.empty() ? 0 : kSymbolSide + kGap;
        const int margin = static_cast<int>(kFocusMargin);
        // With a symbol and a text 40 wide the width is 16 + 40 + 16 + 2 = 74. The height includes
        // the focus margins that shape() takes off again.
        return {symbol + text + 2 * kPaddingX + 2, kHeight + 2 * margin};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (pressOnReturn(*this, event)) return;
        // Left and right move between the segments, as in a row of radio buttons.
        const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
        // Children are listed in the order they were created, which is the option order, so an
        // index here is a place in the row. Segment has no meta-object of its own, so the search
        // matches QAbstractButton: the parent must have no other kind of button as a direct child.
        const QList<Segment*> row = parentWidget()->findChildren<Segment*>(Qt::FindDirectChildrenOnly);
        const auto at = row.indexOf(this) + step;
        // Past either end the focus does not wrap; the key goes on to Qt's handling below, as
        // other keys do.
        if (step != 0 && at >= 0 && at < row.size()) {
            row[at]->setFocus(Qt::TabFocusReason);
            event->accept();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
    // A click selects; the selected segment stays selected.
    void nextCheckState() override {
        // Qt would toggle a checkable button, so a second click would clear the selection. The
        // other segments are unchecked afterwards, by the clicked handler.
        if (!isChecked()) setChecked(true);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const KitColors colors(palette(), isEnabled() ? QPalette::Active : QPalette::Disabled);
        const QRectF box = shape();
        // The selected segment is filled with the accent, the others with the row's colour.
        QColor fill = colors.surface;
        QColor ink = colors.text();
        if (isChecked()) {
            fill = colors.filledAccent();
            ink = readableOn(fill, palette().color(QPalette::HighlightedText));
        }
        auto faded = [this](QColor c) {
            if (!isEnabled()) c.setAlphaF(0.4f);
            return c;
        };
        p.setPen(QPen(faded(colors.boundary()), 1));
        p.setBrush(faded(fill));
        // The inset of half a pixel keeps the 1-pixel pen inside the box, so outer edges cover
        // whole pixels.
        p.drawPath(path(box.adjusted(0.5, 0.5, -0.5, -0.5)));

        const int symbolWidth = symbol_.empty() ? 0 : kSymbolSide + kGap;
        const int textWidth = fontMetrics().horizontalAdvance(text());
        // Symbol and text are centred as one group: in a box from 0 to 100 with a symbol and a
        // text 40 wide, left is 50 - 28 = 22 and the text starts at 38.
        const qreal left = box.center().x() - (symbolWidth + textWidth) / 2.0;
        if (!symbol_.empty()) {
            const QPixmap symbol = SymbolIcons::pixmap(symbol_, kSymbolSide, faded(ink), devicePixelRatioF());
            // The target is in logical units, the source in the pixmap's own pixels: 24 by 24 at a
            // ratio of 2.
            p.drawPixmap(QRectF(left, box.center().y() - kSymbolSide / 2.0, kSymbolSide, kSymbolSide), symbol,
                         QRectF(symbol.rect()));
        }
        p.setPen(faded(ink));
        // The extra pixel of width keeps rounding in the measured advance from clipping the last
        // letter.
        p.drawText(QRectF(left + symbolWidth, box.top(), textWidth + 1, box.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
        if (hasFocus()) paintFocusRing(p, *this, box, SegmentedControl::kRadius);
    }

  private:
    // The segment's part of the frame; neighbours share their edge, so the inner edges overlap.
    QRectF shape() const {
        QRectF r = QRectF(rect()).adjusted(0, kFocusMargin, 0, -kFocusMargin);
        if (position_ == Position::leading || position_ == Position::only) r.setLeft(r.left() + kFocusMargin);
        if (position_ == Position::trailing || position_ == Position::only)
            r.setRight(r.right() - kFocusMargin);
        // Cancels the inset in paintEvent: a segment 100 wide gets a path ending at 100, on the
        // boundary with its neighbour, whose own left line starts there.
        if (position_ != Position::trailing && position_ != Position::only) r.setRight(r.right() + 0.5);
        return r;
    }
    QPainterPath path(const QRectF& r) const {
        const qreal radius = SegmentedControl::kRadius;
        const bool roundLeft = position_ == Position::leading || position_ == Position::only;
        const bool roundRight = position_ == Position::trailing || position_ == Position::only;
        QPainterPath path;
        // Runs clockwise from the top left. A rounded corner is a curve with the corner itself as
        // control point; a side that meets a neighbour stays square.
        path.moveTo(r.left() + (roundLeft ? radius : 0), r.top());
        path.lineTo(r.right() - (roundRight ? radius : 0), r.top());
        if (roundRight) path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
        path.lineTo(r.right(), r.bottom() - (roundRight ? radius : 0));
        if (roundRight) path.quadTo(r.bottomRight(), QPointF(r.right() - radius, r.bottom()));
        path.lineTo(r.left() + (roundLeft ? radius : 0), r.bottom());
        if (roundLeft) path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - radius));
        path.lineTo(r.left(), r.top() + (roundLeft ? radius : 0));
        if (roundLeft) path.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
        path.closeSubpath();
        return path;
    }

    // A copy, so the text behind the option's view need not outlive the constructor.
    std::string symbol_;
    Position position_;
};

}  // namespace

// Not a QButtonGroup: Qt lets Tab reach only the checked button of an exclusive group, and every
// segment is a stop of its own here.
SegmentedControl::SegmentedControl(const std::vector<Option>& options, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // With no options last is -1 and the loop does not run. No segment starts out checked; that
    // takes setSelected or a click.
    const int last = static_cast<int>(options.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        using P = Segment::Position;
        const P position = last == 0 ? P::only : i == 0 ? P::leading : i == last ? P::trailing : P::middle;
        auto* segment = new Segment(options[static_cast<std::size_t>(i)], position, this);
        layout->addWidget(segment);
        segments_.push_back(segment);
        // The selection is updated before the callback runs, so the callback already sees the new
        // state.
        QObject::connect(segment, &QAbstractButton::clicked, this, [this, i] {
            setSelected(i);
            if (onPicked_) onPicked_(i);
        });
    }
}

void SegmentedControl::setSelected(int index) {
    // An index out of range leaves the current selection as it is. setChecked does not emit
    // clicked, so the callback stays silent.
    if (index < 0 || index >= count()) return;
    for (int i = 0; i < count(); ++i) segments_[static_cast<std::size_t>(i)]->setChecked(i == index);
}

QAbstractButton& SegmentedControl::segment(int index) const {
    // Unlike setSelected, this throws std::out_of_range for a bad index; a negative one turns into
    // a huge unsigned value and throws too.
    return *segments_.at(static_cast<std::size_t>(index));
}

}  // namespace rivurazi::widgets
