/*
 * Builds the language menu from four KeyboardKit choices and turns a click into the dialog's
 * result. The first three choices stay hidden until LanguageCount fills them from the question
 * bank. A language choice stores its caption, sets StepAccepted and accepts. Cancel Presentation,
 * Escape and closing the window all go through reject, which forgets a new client and clears
 * StepAccepted. LanguageCount must run before the dialog shows for any language slot to appear.
 */
#include "administration/frmSelectLanguage.h"

#include "administration/TestItems.h"
#include "shell/ClientFile.h"
#include "shell/KeyboardKit.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Index of the Cancel Presentation choice; indices 0..2 are the language slots, so the loop below
// makes four choices.
constexpr int kCancel = 3;
}

frmSelectLanguage::frmSelectLanguage(ProgramState& state, QWidget* parent)
    : QDialog(parent), state_(state), kit_(new KeyboardKit(this)) {
    setObjectName(QStringLiteral("frmSelectLanguage"));
    setWindowTitle(QStringLiteral("Select Presentation Language"));
    resize(560, 420);
    auto* outer = new QVBoxLayout(this);
    fraSelectMethod_ = new QGroupBox(QStringLiteral("Select Language to Present"), this);
    fraSelectMethod_->setObjectName(QStringLiteral("fraSelectMethod"));
    auto* buttons = new QVBoxLayout(fraSelectMethod_);
    const char* const captions[] = {"One", "Two", "Three", "Cancel Presentation"};
    for (int i = 0; i <= kCancel; ++i) {
        buttons->addWidget(kit_->AddMenuChoice(i, QString::fromLatin1(captions[i]),
                                               i == kCancel ? QStringLiteral("Cancel presentation")
                                                            : QStringLiteral("Present in %1").arg(QString::fromLatin1(captions[i]))));
        // Language slots appear only when a language fills them.
        if (i < kCancel) kit_->MenuPanel(i)->setVisible(false);
    }
    outer->addStretch(1);
    outer->addWidget(fraSelectMethod_, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    outer->addWidget(kit_->MsgPanel());
    connect(kit_, &KeyboardKit::MenuChoiceClicked, this, &frmSelectLanguage::OnMenuChoice);
}

int frmSelectLanguage::LanguageCount() {
    int k = 0;
    for (const QString& name : BankLanguages(state_.QuestionBankPath)) {
        // Stops after slot 2, so a bank with more than three languages fills only the first three
        // slots and the count is at most three.
        if (k > 2) break;
        kit_->MenuPanel(k)->setVisible(true);
        kit_->MenuChoice(k)->setText(name);
        kit_->SetMenuPrompt(k, QStringLiteral("Present in ") + name);
        ++k;
    }
    return k;
}

QString frmSelectLanguage::SlotCaption(int slot) const { return kit_->MenuChoice(slot)->text(); }

void frmSelectLanguage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterForm(this);
    ResetMenuChoices(this, kCancel);
    // Deferred to the event loop so the focus lands on the first choice after the window has
    // finished showing.
    QTimer::singleShot(0, this, [this] {
        activateWindow();
        kit_->MenuChoice(0)->setFocus(Qt::OtherFocusReason);
    });
}

void frmSelectLanguage::OnMenuChoice(int index) {
    if (index < kCancel) {
        language_ = SlotCaption(index);
        state_.StepAccepted = true;
        accept();
        return;
    }
    // The Cancel choice calls the overridden reject, so it takes the same path as Escape.
    reject();
}

void frmSelectLanguage::reject() {
    ForgetNewClient(state_);
    language_.clear();
    state_.StepAccepted = false;
    QDialog::reject();
}
