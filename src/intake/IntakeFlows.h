#pragma once
#include "intake/IntakeChain.h"
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

class QWidget;

// The main menu's two intake choices, after it has checked the data disk.

// "Add New Client": the entry-method window with its chains.
void RunAddNewClient(ProgramState& state, PromptService& prompts, const IntakeChain& chain,
                     QWidget* parent);

// "Edit Current Client": identification, then court history, then the response grid, each
// only after the one before was accepted.
void RunEditCurrentClient(ProgramState& state, PromptService& prompts, const IntakeChain& chain,
                          QWidget* parent);
