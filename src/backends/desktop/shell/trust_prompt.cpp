/*
 * Builds a small non-modal dialog once, up front, and shows it on the first request only. A
 * request returns at once; the answer arrives later through the button signals, where opening the
 * settings runs the callback given at construction and denying merely closes the dialog. The
 * dialog owns its labels, layouts and buttons, so the raw button pointers live exactly as long as
 * it does.
 */
#include "backends/desktop/shell/trust_prompt.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/symbol_icons.h"

namespace rivurazi::desktop {

namespace {

constexpr int kSymbolSide = 40;

}  // namespace

TrustPrompt::TrustPrompt(std::string appName, std::function<void()> openSettings)
    : openSettings_(std::move(openSettings)), dialog_(std::make_unique<QDialog>()) {
    const QString name = QString::fromStdString(appName);
    dialog_->setWindowTitle(QStringLiteral("Accessibility Access"));
    dialog_->setModal(false);
    // Closing this dialog must not end a program that may have no other window open.
    dialog_->setAttribute(Qt::WA_QuitOnClose, false);

    auto* layout = new QVBoxLayout(dialog_.get());
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(10);
    auto* symbol = new QLabel(dialog_.get());
    // The symbol is drawn in the dialog's text colour and at its pixel ratio, so that it suits
    // dark palettes and dense screens.
    symbol->setPixmap(widgets::SymbolIcons::pixmap(symbols::kHandRaised, kSymbolSide,
                                                   dialog_->palette().color(QPalette::WindowText),
                                                   dialog_->devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignHCenter);
    layout->addWidget(symbol);
    auto* message = new QLabel(
        QStringLiteral("\u201C%1\u201D wants to control this computer using accessibility features.")
            .arg(name),
        dialog_.get());
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    auto* detail = new QLabel(
        QStringLiteral("You can allow it in System Settings, under Privacy & Security, Accessibility."),
        dialog_.get());
    for (QLabel* label : {message, detail}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
    }

    auto* buttons = new QHBoxLayout();
    deny_ = new QPushButton(QStringLiteral("Deny"), dialog_.get());
    open_ = new QPushButton(QStringLiteral("Open System Settings"), dialog_.get());
    open_->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(deny_);
    buttons->addWidget(open_);
    layout->addLayout(buttons);
    dialog_->setFixedWidth(340);

    QObject::connect(deny_, &QPushButton::clicked, dialog_.get(), &QDialog::reject);
    QObject::connect(open_, &QPushButton::clicked, dialog_.get(), [this] {
        // The dialog is closed before the callback runs, so it is not left on screen while the
        // settings open. An empty callback is allowed.
        dialog_->accept();
        if (openSettings_) openSettings_();
    });
}

// Defined where QDialog is complete, as the owning pointer needs that to delete it.
TrustPrompt::~TrustPrompt() = default;

bool TrustPrompt::request() {
    // The flag is never cleared, so a second request returns false even after the first dialog was
    // closed.
    if (shown_) return false;
    shown_ = true;
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    return true;
}

bool TrustPrompt::isVisible() const {
    return dialog_->isVisible();
}

}  // namespace rivurazi::desktop
