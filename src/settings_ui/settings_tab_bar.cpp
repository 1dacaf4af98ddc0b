#include "settings_ui/settings_tab_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

#include "widgets/contrast.h"
#include "widgets/focus_ring.h"
#include "widgets/qt_text.h"
#include "widgets/symbol_icons.h"

namespace rivurazi::ui {

using widgets::qtText;

namespace {

constexpr int kIconSide = 22;
constexpr int kButtonWidth = 72;
constexpr qreal kRadius = 6;

QColor barColor(const QPalette& palette) {
    return palette.color(QPalette::Window).darker(104);
}

// One tab: its symbol above its label, both in the accent colour on a shaded pad while it is the
// selected one. Space or Return picks it; the focus ring goes around it.
class TabButton : public QToolButton {
  public:
    TabButton(SettingsTab tab, QWidget* parent) : QToolButton(parent), tab_(tab) {
        setText(qtText(settingsTabTitle(tab)));
        setObjectName(qtText(caseName(tab)));
        setAccessibleName(text());
        setCheckable(true);
        setAutoRaise(true);
        setFocusPolicy(Qt::TabFocus);
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setIconSize(QSize(kIconSide, kIconSide));
        setMinimumWidth(kButtonWidth);
        setAttribute(Qt::WA_Hover);
        // Named for what it shows; the button paints the symbol itself, in the current colours.
        setIcon(widgets::SymbolIcons::icon(settingsTabSymbol(tab), palette().color(QPalette::WindowText)));
    }

    QSize sizeHint() const override {
        const int text = fontMetrics().horizontalAdvance(this->text());
        return {std::max(kButtonWidth, text + 16), kIconSide + fontMetrics().height() + 14};
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!widgets::pressOnReturn(*this, event)) QToolButton::keyPressEvent(event);
    }
    // A click picks the tab; the bar keeps exactly one checked.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor bar = barColor(palette());
        const widgets::KitColors colors(palette(), bar);
        const QRectF pad = QRectF(rect()).adjusted(widgets::kFocusMargin, widgets::kFocusMargin,
                                                   -widgets::kFocusMargin, -widgets::kFocusMargin);
        QColor shade = colors.text();
        shade.setAlphaF(isChecked() ? 0.11f : 0.06f);
        const bool shaded = isChecked() || isDown() || underMouse();
        if (shaded) {
            p.setPen(Qt::NoPen);
            p.setBrush(shade);
            p.drawRoundedRect(pad, kRadius, kRadius);
        }
        // The label reads on the shaded pad as well as on the bar.
        const QColor under = shaded ? widgets::over(shade, bar) : bar;
        const QColor ink = isChecked() ? widgets::legibleOn(colors.accent(), under, widgets::kTextContrast)
                                       : widgets::legibleOn(colors.text(), under, widgets::kTextContrast);
        const QPixmap symbol =
            widgets::SymbolIcons::pixmap(settingsTabSymbol(tab_), kIconSide, ink, devicePixelRatioF());
        const QRectF icon(pad.center().x() - kIconSide / 2.0, pad.top() + 3, kIconSide, kIconSide);
        p.drawPixmap(icon, symbol, QRectF(symbol.rect()));
        p.setPen(ink);
        p.drawText(QRectF(pad.left(), icon.bottom() + 1, pad.width(), pad.bottom() - icon.bottom() - 1),
                   Qt::AlignHCenter | Qt::AlignTop, text());
        if (hasFocus()) widgets::paintFocusRing(p, *this, pad, kRadius, bar);
    }

  private:
    SettingsTab tab_;
};

}  // namespace

SettingsTabBar::SettingsTabBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 1, 8, 2);
    layout->setSpacing(0);
    layout->addStretch(1);
    // Not a QButtonGroup: Qt lets Tab reach only the checked button of an exclusive group, and
    // every tab is a stop of its own.
    for (SettingsTab tab : kSettingsTabs) {
        QToolButton* button = makeButton(tab);
        layout->addWidget(button);
        buttons_[tab] = button;
    }
    layout->addStretch(1);
    setCurrent(SettingsTab::general);
}

QToolButton* SettingsTabBar::makeButton(SettingsTab tab) {
    auto* button = new TabButton(tab, this);
    QObject::connect(button, &QToolButton::clicked, this, [this, tab] {
        const bool changed = tab != current_;
        setCurrent(tab);
        if (changed && onSelected_) onSelected_(tab);
    });
    return button;
}

void SettingsTabBar::setCurrent(SettingsTab tab) {
    current_ = tab;
    for (const auto& [each, b] : buttons_) b->setChecked(each == tab);
}

void SettingsTabBar::paintEvent(QPaintEvent*) {
    // A toolbar a shade darker than the page, with a hairline where the page begins.
    QPainter p(this);
    p.fillRect(rect(), barColor(palette()));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

}  // namespace rivurazi::ui
