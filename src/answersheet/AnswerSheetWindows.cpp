/*
 * Opens the two answer-sheet windows modally. The response step ends as a Cancel when the entry
 * window is not ready, and verification is skipped when CurrentClient lies outside 1..RecordCount.
 */
#include "answersheet/AnswerSheetWindows.h"

#include "answersheet/AnswerSheetSteps.h"
#include "answersheet/frmNewEntry.h"
#include "answersheet/frmVerify.h"
#include "shell/ProgramState.h"

void RunResponseGrid(ProgramState& state, PromptService& prompts, QWidget* parent) {
    frmNewEntry window(state, prompts, parent);
    if (!window.Ready()) {
        AnswerSheetSteps::CancelResponses(state);
        return;
    }
    window.exec();
}

void RunVerify(ProgramState& state, PromptService& prompts, QWidget* parent) {
    if (state.CurrentClient < 1 || state.CurrentClient > state.RecordCount) return;
    frmVerify window(state, prompts, parent);
    window.exec();
}
