#pragma once
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <functional>

class QWidget;
class AudioPlayer;
struct IntakeChain;

// The on-screen part of "Administer Test to Client", after identification and court history:
// the language (asked only when the bank has two), a check of the question bank, the
// "Press the Enter key to begin the test." box, and the test itself.
//
// `beforeBegin` runs just before that box (the entry-method window hides its frame and sets
// its prompt line there). Returns StepAccepted as the test left it: true after a completed or
// an abandoned test — the caller then asks for the supervisor's secret code until it is given —
// and false when no test was given (language cancelled, or a bank problem, which is shown as
// one "Question Bank Error" message; a new client is then cleared and nothing is written).
// `player`: the sound output; null uses the station's.
bool RunOnScreenTest(ProgramState& state, PromptService& prompts, QWidget* parent,
                     const std::function<void()>& beforeBegin = {}, AudioPlayer* player = nullptr);

// At start-up, once the data disk is accepted: when a test was cut off by a crash or power cut,
// offers staff to resume it (behind the secret code) or to discard it. A resumed test runs to
// its end, and the secret code is then asked for again until given, as after any on-screen
// test. Returns true when a test was resumed.
bool OfferInterruptedTest(ProgramState& state, PromptService& prompts, QWidget* parent,
                          const std::function<bool()>& askSecretCode, AudioPlayer* player = nullptr);

// Fills the entry-method chain's OnScreenTest hook with RunOnScreenTest (using the station's
// sound output). `state` and `prompts` must outlive the chain.
void ConnectOnScreenTest(IntakeChain& chain, ProgramState& state, PromptService& prompts);
