/*
 * Fills the main menu's window hooks with lambdas that open the intake windows modally over the
 * menu.
 */
#include "intake/IntakeMenuLinks.h"

#include "intake/IntakeFlows.h"
#include "intake/frmClientInfo.h"
#include "intake/frmCourtHistory.h"
#include "shell/frmMainMenu.h"

void ConnectIntake(frmMainMenu& menu, ProgramState& state, PromptService& prompts,
                   IntakeChain chain) {
    // The menu, state and prompts are captured by reference, so they must outlive these hooks.
    menu.ShowClientInfo = [&menu, &state, &prompts] {
        frmClientInfo window(state, prompts, &menu);
        window.exec();
    };
    menu.ShowCourtHistory = [&menu, &state, &prompts] {
        frmCourtHistory window(state, prompts, &menu);
        window.exec();
    };
    // The response-grid hook is set only when the chain has one; otherwise the menu's hook is left
    // as it was.
    if (chain.NewEntry) menu.ShowNewEntry = [&menu, grid = chain.NewEntry] { grid(&menu); };
    menu.ShowSelectEntryMethod = [&menu, &state, &prompts, chain = std::move(chain)] {
        RunAddNewClient(state, prompts, chain, &menu);
    };
}
