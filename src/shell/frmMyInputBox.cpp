/*
 * A one-line modal input box. showEvent resets the result and applies PasswordInput, InputLength
 * and HelpMessage each time the box is shown. OnMenuChoice turns the two choices into accept or
 * cancel, and done() clears PasswordInput on every close.
 */
#include "shell/frmMyInputBox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

const QString frmMyInputBox::InputRequiredTitle = QStringLiteral("Input required");
const QString frmMyInputBox::PasswordRequired = QStringLiteral("Please enter the required password.");
const QString frmMyInputBox::DataRequired = QStringLiteral("Please enter the required data.");

frmMyInputBox::frmMyInputBox(PromptService& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
    setObjectName(QStringLiteral("frmMyInputBox"));
    setModal(true);
    kit_ = new KeyboardKit(this);
    lblHelpMsg_ = new QLabel(this);
    lblHelpMsg_->setObjectName(QStringLiteral("lblHelpMsg"));
    lblHelpMsg_->setWordWrap(true);
    txtInput_ = new QLineEdit(this);
    txtInput_->setObjectName(QStringLiteral("txtInput"));
    // Enter in the field moves focus to Information OK, so one more Enter accepts.
    kit_->AddField(txtInput_, QString());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(kit_->AddMenuChoice(0, QStringLiteral("Information OK"),
                                           QStringLiteral("Accept the entry.")));
    buttons->addWidget(kit_->AddMenuChoice(1, QStringLiteral("Cancel Input"),
                                           QStringLiteral("Close without an entry.")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHelpMsg_);
    layout->addWidget(txtInput_);
    layout->addLayout(buttons);
    layout->addWidget(kit_->MsgPanel());
    setMinimumWidth(Twips::ToPixels(6000));

    connect(kit_, &KeyboardKit::MenuChoiceClicked, this, &frmMyInputBox::OnMenuChoice);
    connect(kit_, &KeyboardKit::EnterInField, this,
            [this] { kit_->MenuChoice(0)->setFocus(Qt::TabFocusReason); });
}

void frmMyInputBox::showEvent(QShowEvent* event) {
    Cancelled = false;
    InputValue.clear();
    // An InputLength of zero or less means 32767.
    txtInput_->setMaxLength(InputLength > 0 ? InputLength : 32767);
    txtInput_->setEchoMode(PasswordInput ? QLineEdit::Password : QLineEdit::Normal);
    lblHelpMsg_->setText(HelpMessage);
    // Resets choices 0 to 1.
    kit_->ResetMenuChoices(1);
    QDialog::showEvent(event);
    // Resized after the base showEvent so the box fits the new help text before it is centred.
    adjustSize();
    CenterForm(this);
    activateWindow();
    txtInput_->setFocus(Qt::OtherFocusReason);
}

void frmMyInputBox::OnMenuChoice(int index) {
    if (index == 0) {
        // An empty entry is refused and the box stays open; text of spaces only is accepted.
        if (txtInput_->text().isEmpty()) {
            prompts_.Show(InputRequiredTitle, PasswordInput ? PasswordRequired : DataRequired,
                          PromptService::Icon::Question);
            txtInput_->setFocus(Qt::OtherFocusReason);
            return;
        }
        InputValue = txtInput_->text();
        accept();
    } else {
        Cancelled = true;
        // Calls the base reject directly; the override would route back here.
        QDialog::reject();
    }
}

void frmMyInputBox::reject() { OnMenuChoice(1); }

void frmMyInputBox::done(int result) {
    PasswordInput = false;
    QDialog::done(result);
}
