#pragma once
// Entry points of the answer-sheet windows for the chains that open them.

struct ProgramState;
class PromptService;
class QWidget;

// Opens "Edit Client Responses" modally on the current client: the last step of the paper
// chain, the third step of Edit Current Client (EditMode true) and the review after a scan
// (ScanEditMode true). Save writes the record; Cancel sets StepAccepted false and forgets a
// new client. When the question bank cannot lay out the grids, the reason is shown and the
// step ends as a Cancel.
void RunResponseGrid(ProgramState& state, PromptService& prompts, QWidget* parent);

// Opens "Test Data Input Verification" modally on the current client. Does nothing when there
// is no current client on the disk (CurrentClient outside 1..RecordCount); the caller says so.
void RunVerify(ProgramState& state, PromptService& prompts, QWidget* parent);
