#pragma once
#include "intake/IntakeChain.h"

struct ProgramState;
class PromptService;

// The intake chain of the running station: every later window that exists is hooked in here,
// one line each. Hooks still empty (the language and test-presentation windows, the scan
// procedure, until they are part of the station) stop their chain there.
IntakeChain StationIntakeChain(ProgramState& state, PromptService& prompts);
