/*
 * Builds the station's intake chain. ConnectOnScreenTest sets the on-screen test hooks, and the
 * response grid runs through RunResponseGrid.
 */
#include "intake/StationIntakeChain.h"

#include "administration/OnScreenTest.h"
#include "answersheet/AnswerSheetWindows.h"

IntakeChain StationIntakeChain(ProgramState& state, PromptService& prompts) {
    IntakeChain chain;
    ConnectOnScreenTest(chain, state, prompts);
    // State and prompts are captured by reference and must outlive the chain.
    chain.NewEntry = [&state, &prompts](QWidget* parent) { RunResponseGrid(state, prompts, parent); };
    return chain;
}
