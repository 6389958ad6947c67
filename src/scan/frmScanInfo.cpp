/*
 * A dialog that collects a client's name and driver's licence number and records in the shared
 * ProgramState whether the user confirmed them. KeyboardKit supplies the labels, help texts, the
 * two menu choices and the message panel, and reports Enter in a field and menu clicks through
 * signals. Enter or Tab in a field runs AcceptField, which only rejects empty text, then moves
 * focus to the next field or to "Information OK". "Information OK" checks both fields again before
 * accepting, while "Cancel Input", Escape and closing the window all clear StepAccepted. Callers
 * read the entries through Name() and DLNumber().
 */
#include "scan/frmScanInfo.h"

#include "shell/KeyboardKit.h"
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

frmScanInfo::frmScanInfo(ProgramState& state, PromptService& prompts, QWidget* parent)
    : QDialog(parent), state_(state), prompts_(prompts) {
    setObjectName(QStringLiteral("frmScanInfo"));
    setWindowTitle(QStringLiteral("Scan Information"));
    kit_ = new KeyboardKit(this);
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* column = new QVBoxLayout(frame);
    auto* form = new QFormLayout;
    txtName_ = new QLineEdit(frame);
    txtName_->setObjectName(QStringLiteral("txtName"));
    // Any non-empty text is accepted, so "N" passes only because it is not empty; the help text's
    // 25-character limit is enforced here by the widget.
    txtName_->setMaxLength(25);
    txtDLNumber_ = new QLineEdit(frame);
    txtDLNumber_->setObjectName(QStringLiteral("txtDLNumber"));
    txtDLNumber_->setMaxLength(14);
    form->addRow(kit_->AddInfoLabel(0, QStringLiteral("Client Name:")), txtName_);
    form->addRow(kit_->AddInfoLabel(1, QStringLiteral("Driver's License Number:")), txtDLNumber_);
    kit_->AddField(txtName_, QStringLiteral("Type client's name (up to 25 characters) or N for not available, then press Enter."), 0);
    kit_->AddField(txtDLNumber_, QStringLiteral("Type client's driver's license number or N for not available, then press Enter."), 1);
    // Both fields are filtered so that Tab is caught before the default focus move; see
    // eventFilter.
    txtName_->installEventFilter(this);
    txtDLNumber_->installEventFilter(this);
    column->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(kit_->AddMenuChoice(0, QStringLiteral("Information OK"),
                                           QStringLiteral("If information is correct press Enter or press Tab to change an entry.")));
    buttons->addWidget(kit_->AddMenuChoice(1, QStringLiteral("Cancel Input"),
                                           QStringLiteral("Cancel information input and return to Main Menu.")));
    column->addLayout(buttons);
    outer->addStretch();
    outer->addWidget(frame, 0, Qt::AlignHCenter);
    outer->addStretch();
    outer->addWidget(kit_->MsgPanel());
    connect(kit_, &KeyboardKit::EnterInField, this, &frmScanInfo::OnFieldEnter);
    connect(kit_, &KeyboardKit::MenuChoiceClicked, this, &frmScanInfo::OnMenuChoice);
    // Tab order runs name, licence number, "Information OK", "Cancel Input"; from the two fields
    // Tab is taken over by eventFilter.
    setTabOrder(txtName_, txtDLNumber_);
    setTabOrder(txtDLNumber_, kit_->MenuChoice(0));
    setTabOrder(kit_->MenuChoice(0), kit_->MenuChoice(1));
}

QString frmScanInfo::Name() const { return txtName_->text(); }
QString frmScanInfo::DLNumber() const { return txtDLNumber_->text(); }

// This runs on every show, so a reopened dialog is centred again and starts at the name field.
void frmScanInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterForm(this);
    ResetMenuChoices(this, 1);
    activateWindow();
    txtName_->setFocus(Qt::OtherFocusReason);
}

// Only emptiness is checked, so text of only spaces is accepted; on failure the user hears a beep,
// sees an error prompt naming the field, and focus returns to that field.
bool frmScanInfo::AcceptField(QLineEdit* field) {
    if (!field->text().isEmpty()) return true;
    prompts_.Beep();
    prompts_.Show(windowTitle(),
                  field == txtName_ ? QStringLiteral("Enter client's name. Press Enter to continue.")
                                    : QStringLiteral("Enter client's driver's license number. Press Enter to continue."),
                  PromptService::Icon::Error);
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmScanInfo::OnFieldEnter(QWidget* field) {
    auto* edit = qobject_cast<QLineEdit*>(field);
    // Widgets that are not line edits are ignored, and a refused field keeps focus because
    // AcceptField has already put it back.
    if (!edit || !AcceptField(edit)) return;
    if (edit == txtName_) txtDLNumber_->setFocus(Qt::TabFocusReason);
    else kit_->MenuChoice(0)->setFocus(Qt::TabFocusReason);
}

void frmScanInfo::OnMenuChoice(int index) {
    if (index == 0) {
        // Reached by the mouse with a field still empty: ask for it as Enter would.
        if (!AcceptField(txtName_) || !AcceptField(txtDLNumber_)) return;
        state_.StepAccepted = true;
        accept();
    } else {
        state_.StepAccepted = false;
        // The base reject is called directly because this class overrides reject() to come back
        // here, and calling it would recurse.
        QDialog::reject();
    }
}

// Escape and the window's close button end here, so StepAccepted is cleared just as with "Cancel
// Input".
void frmScanInfo::reject() { OnMenuChoice(1); }

bool frmScanInfo::eventFilter(QObject* watched, QEvent* event) {
    // Tab accepts a field as Enter does.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
        (watched == txtName_ || watched == txtDLNumber_)) {
        OnFieldEnter(static_cast<QWidget*>(watched));
        // Returning true consumes the Tab, so focus moves only when OnFieldEnter accepts the
        // field.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
