#pragma once
#include "intake/IntakeChain.h"

struct ProgramState;
class PromptService;

// The intake chain of the running station: the on-screen test, the response grid and the scan
// procedure with the station's scanner, each hooked in here.
IntakeChain StationIntakeChain(ProgramState& state, PromptService& prompts);
