/*
 * Saves the current client's slot to the client file and discards a new slot that never reached
 * it.
 */
#include "intake/IntakeRecord.h"

#include "shell/ClientFile.h"

bool WriteCurrentClient(ProgramState& state, PromptService& prompts) {
    if (!VerifyDataDisk(state, prompts)) return false;
    try {
        PutClientRecord(state, state.CurrentClient);
        return true;
    } catch (const PlatformError& e) {
        prompts.Show(QStringLiteral("Program Error"),
                     QStringLiteral("Error %1\r%2\r\rThe client's information was not saved on the "
                                    "data disk.")
                         .arg(e.Number())
                         .arg(e.Description()),
                     PromptService::Icon::Error);
        return false;
    }
}

void DropUnwrittenClient(ProgramState& state) {
    // A slot at or below RecordCount is already in the file and is kept.
    if (state.CurrentClient <= state.RecordCount) return;
    ClearCurrentClient(state);
    // Example: with 5 records and CurrentClient 6, slot 6 is cleared and the current client
    // becomes 1.
    state.CurrentClient = state.RecordCount > 0 ? 1 : 0;
}
