#include "intake/StationIntakeChain.h"

#include "administration/OnScreenTest.h"
#include "answersheet/AnswerSheetWindows.h"
#include "scan/ScanChain.h"

IntakeChain StationIntakeChain(ProgramState& state, PromptService& prompts) {
    IntakeChain chain;
    chain.NewEntry = [&state, &prompts](QWidget* parent) { RunResponseGrid(state, prompts, parent); };
    chain.OnScreenTest = [&state, &prompts](QWidget* parent, const std::function<void()>& beforeBegin) {
        return RunOnScreenTest(state, prompts, parent, beforeBegin);
    };
    ConnectScanChain(chain, state, prompts);
    return chain;
}
