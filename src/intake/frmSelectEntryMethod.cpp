/*
 * Offers a modal menu of four ways to enter a new client and runs the chain of windows for the
 * chosen one. The constructor builds the menu through the KeyboardKit and probes the scanner once,
 * disabling the scan choice unless the probe reports Ready. OnMenuChoice sets running_ so that
 * clicks or Escape during a chain are ignored. Every choice, including cancel, ends in Stop, which
 * clears running_ and closes the window. The typed chains show frmClientInfo and then
 * frmCourtHistory, and each window reports its outcome through state_.StepAccepted.
 */
#include "intake/frmSelectEntryMethod.h"

#include "intake/IntakeRecord.h"
#include "intake/frmClientInfo.h"
#include "intake/frmCourtHistory.h"
#include "scan/ScannerSource.h"
#include "shell/CommonRules.h"
#include "shell/KeyboardKit.h"
#include "supervisor/SecretCodePrompt.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

const QString frmSelectEntryMethod::ContinuePrompt = QStringLiteral("Press the Enter key to continue.");

frmSelectEntryMethod::frmSelectEntryMethod(ProgramState& state, PromptService& prompts,
                                           IntakeChain chain, QWidget* parent)
    : QDialog(parent), state_(state), prompts_(prompts), chain_(std::move(chain)) {
    setObjectName(QStringLiteral("frmSelectEntryMethod"));
    setWindowTitle(QStringLiteral("Entry Method"));
    setModal(true);
    kit_ = new KeyboardKit(this);

    fraSelect_ = new QGroupBox(QStringLiteral("Select Client Data Entry Method"), this);
    fraSelect_->setObjectName(QStringLiteral("fraSelect"));
    auto* buttons = new QVBoxLayout(fraSelect_);
    buttons->addWidget(kit_->AddMenuChoice(
        AdministerTest, QStringLiteral("Administer Test to Client"),
        QStringLiteral("Onscreen Presentation. Enter client information then present the test on the computer.")));
    buttons->addWidget(kit_->AddMenuChoice(
        EnterFromSheet, QStringLiteral("Enter Test Data from Answer Sheet"),
        QStringLiteral("Paper-Pencil Presentation. Manually enter test information from completed answer sheet.")));
    buttons->addWidget(kit_->AddMenuChoice(
        ScanSheet, QStringLiteral("Scan Answer Sheet"),
        QStringLiteral("Optical Scanner Presentation. Scan completed answer sheet.")));
    buttons->addWidget(kit_->AddMenuChoice(
        CancelEntry, QStringLiteral("Cancel New Client Entry"),
        QStringLiteral("Cancel. Do not enter a new client. Return to Main Menu.")));
    lblClientName_ = new QLabel(this);
    lblClientName_->setObjectName(QStringLiteral("lblClientName"));
    lblClientName_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(fraSelect_, 0, Qt::AlignHCenter);
    layout->addWidget(lblClientName_);
    layout->addStretch();
    layout->addWidget(kit_->MsgPanel());
    resize(Twips::ToPixels(9600), Twips::ToPixels(7200));
    connect(kit_, &KeyboardKit::MenuChoiceClicked, this, &frmSelectEntryMethod::OnMenuChoice);

    // The probe runs once per window, so the scan choice reflects the scanner as it was when the
    // window was made.
    CheckScanner();
}

void frmSelectEntryMethod::CheckScanner() {
    // The chain's MakeScanner hook takes precedence. ConnectScanChain sets it to the station
    // scanner, which reads a scan folder from the settings.
    const std::unique_ptr<ScannerSource> scanner =
        chain_.MakeScanner ? chain_.MakeScanner() : MakeScannerSource();
    // With no scanner object the default Probe is used. Unless that reads as Ready, the scan
    // choice ends up disabled.
    const ScannerSource::Probe probe = scanner ? scanner->Check() : ScannerSource::Probe{};
    if (probe.availability == ScannerSource::Availability::Ready) return;
    // No scanner at all is an everyday case and says nothing; a failing one is reported.
    if (probe.availability == ScannerSource::Availability::Error)
        prompts_.Show(QStringLiteral("Program Error"), probe.message, PromptService::Icon::Error);
    // Every result other than Ready reaches this line, whether or not an error was shown.
    kit_->MenuChoice(ScanSheet)->setEnabled(false);
}

void frmSelectEntryMethod::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterForm(this);
    kit_->ResetMenuChoices(CancelEntry);
    activateWindow();
    // A show event can arrive while a chain is running. Focus is moved only when no chain is
    // running, so the chain's own window keeps it.
    if (!running_) kit_->MenuChoice(AdministerTest)->setFocus(Qt::OtherFocusReason);
}

bool frmSelectEntryMethod::IdentificationAndHistory() {
    // The flag is cleared before each window so that a true value left by an earlier step cannot
    // count as this window's acceptance.
    state_.StepAccepted = false;
    {
        frmClientInfo info(state_, prompts_, this);
        info.exec();
    }
    if (!state_.StepAccepted) return false;
    state_.StepAccepted = false;
    frmCourtHistory history(state_, prompts_, this);
    history.exec();
    return state_.StepAccepted;
}

void frmSelectEntryMethod::OnScreenChain() {
    // This returns early when either step was cancelled or when the chain has no on-screen test
    // hook.
    if (!IdentificationAndHistory() || !chain_.OnScreenTest) return;
    // The callback hides the selection frame and shows the continue prompt. When it runs is
    // decided by OnScreenTest.
    const bool tested = chain_.OnScreenTest(this, [this] {
        fraSelect_->hide();
        kit_->SetPrompt(ContinuePrompt);
    });
    if (!tested) return;
    // The client may not reach the main menu: only the supervisor closes the test.
    for (;;) {
        const bool given = chain_.AskSecretCode ? chain_.AskSecretCode(this)
                                                : ::AskSecretCode(prompts_, this);
        if (given) break;
    }
}

void frmSelectEntryMethod::OnMenuChoice(int index) {
    // running_ is set before any window's exec() starts a nested event loop. A second click
    // arriving in that loop therefore cannot start another chain.
    if (running_) return;
    running_ = true;
    switch (index) {
    case AdministerTest: OnScreenChain(); break;
    case EnterFromSheet:
        if (IdentificationAndHistory() && chain_.NewEntry) chain_.NewEntry(this);
        break;
    case ScanSheet:
        fraSelect_->hide();
        if (chain_.ScanAnswerSheet) chain_.ScanAnswerSheet(this);
        break;
    // CancelEntry and any unknown index do nothing here and go straight to Stop.
    default: break;
    }
    Stop();
}

void frmSelectEntryMethod::Stop() {
    // Each path passes through DropUnwrittenClient before the window closes, so a client from an
    // abandoned chain is handed to it too.
    DropUnwrittenClient(state_);
    running_ = false;
    // The result is Accepted whatever the choice was, so the caller cannot tell a cancel from a
    // finished chain by the result code.
    QDialog::done(Accepted);
}

void frmSelectEntryMethod::reject() {
    // Escape during a running chain is ignored. Otherwise it behaves like Cancel New Client Entry.
    if (!running_) Stop();
}
