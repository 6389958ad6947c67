#pragma once
#include "intake/IntakeChain.h"

class frmMainMenu;
struct ProgramState;
class PromptService;

// Hooks the intake into the main menu: the identification, court-history and response-grid
// steps of Edit Current Client, and Add New Client's entry-method window with its chains.
void ConnectIntake(frmMainMenu& menu, ProgramState& state, PromptService& prompts,
                   IntakeChain chain);
