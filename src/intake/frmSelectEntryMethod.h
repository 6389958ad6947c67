#pragma once
#include "intake/IntakeChain.h"
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QDialog>

class KeyboardKit;
class QGroupBox;
class QLabel;

// "Entry Method": how a new client's answers reach the station — on screen, from a paper
// answer sheet, or by scanner — and the chain of windows for the choice. The window closes
// when the chain ends, whatever the reason.
class frmSelectEntryMethod : public QDialog {
    Q_OBJECT
public:
    enum Choice { AdministerTest = 0, EnterFromSheet = 1, ScanSheet = 2, CancelEntry = 3 };

    frmSelectEntryMethod(ProgramState& state, PromptService& prompts, IntakeChain chain,
                         QWidget* parent = nullptr);
    KeyboardKit* Kit() const { return kit_; }

    static const QString ContinuePrompt;

public slots:
    void reject() override; // Escape: Cancel New Client Entry

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CheckScanner();
    void OnMenuChoice(int index);
    bool IdentificationAndHistory(); // the first two steps of the typed chains
    void OnScreenChain();
    void Stop();

    ProgramState& state_;
    PromptService& prompts_;
    IntakeChain chain_;
    KeyboardKit* kit_;
    QGroupBox* fraSelect_;
    QLabel* lblClientName_;
    bool running_ = false;
};
