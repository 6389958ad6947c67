#pragma once

struct ProgramState;
class PromptService;

// Writes the current client's slot to the client file, after VerifyDataDisk. When the disk
// check fails the change stays in the table only; a failed write is shown with its number and
// description and leaves the file as it was. Returns whether the record reached the disk.
bool WriteCurrentClient(ProgramState& state, PromptService& prompts);

// A new client's slot that never reached the file (its intake stopped before the answers were
// complete) is blanked, and the current client goes back to the first one (none on an empty
// disk). A client that was written is left alone.
void DropUnwrittenClient(ProgramState& state);
