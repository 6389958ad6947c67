#include "intake/IntakeFlows.h"

#include "intake/frmSelectEntryMethod.h"

// Clears both edit modes so the intake windows treat the client as new, then runs the entry-method
// window modally.
void RunAddNewClient(ProgramState& state, PromptService& prompts, const IntakeChain& chain,
                     QWidget* parent) {
    state.EditMode = false;
    state.ScanEditMode = false;
    frmSelectEntryMethod window(state, prompts, chain, parent);
    window.exec();
}
