#include "intake/IntakeFlows.h"

#include "intake/frmClientInfo.h"
#include "intake/frmCourtHistory.h"
#include "intake/frmSelectEntryMethod.h"

void RunAddNewClient(ProgramState& state, PromptService& prompts, const IntakeChain& chain,
                     QWidget* parent) {
    state.EditMode = false;
    state.ScanEditMode = false;
    frmSelectEntryMethod window(state, prompts, chain, parent);
    window.exec();
}

void RunEditCurrentClient(ProgramState& state, PromptService& prompts, const IntakeChain& chain,
                          QWidget* parent) {
    if (state.CurrentClient < 1 || state.CurrentClient > state.RecordCount) return;
    state.EditMode = true;
    state.ScanEditMode = false;
    state.StepAccepted = false;
    {
        frmClientInfo info(state, prompts, parent);
        info.exec();
    }
    if (state.StepAccepted) {
        state.StepAccepted = false;
        frmCourtHistory history(state, prompts, parent);
        history.exec();
        if (state.StepAccepted && chain.NewEntry) chain.NewEntry(parent);
    }
    state.EditMode = false;
}
