#include "intake/StationIntakeChain.h"

#include "answersheet/AnswerSheetWindows.h"

IntakeChain StationIntakeChain(ProgramState& state, PromptService& prompts) {
    IntakeChain chain;
    chain.NewEntry = [&state, &prompts](QWidget* parent) { RunResponseGrid(state, prompts, parent); };
    return chain;
}
