#pragma once
#include "intake/IntakeChain.h"
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

class QWidget;

// "Add New Client", after the main menu has checked the data disk: the entry-method window
// with its chains. (Edit Current Client is the main menu's own sequence of the intake windows,
// see IntakeMenuLinks.h.)
void RunAddNewClient(ProgramState& state, PromptService& prompts, const IntakeChain& chain,
                     QWidget* parent);

