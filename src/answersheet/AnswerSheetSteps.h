#pragma once
#include <QString>

struct ProgramState;
class PromptService;

// What the answer-entry and verification windows do to the client record, apart from the
// windows: reading the answers in, writing them back, and giving up.
namespace AnswerSheetSteps {

// The answers a grid starts from: the current client's Answers field. When the answers come
// from a scanned sheet whose field ends in blanks (marks that could not be read), those
// blanks become "0" and `scanWarning` tells the window to say so.
struct GridStart {
    QString answers;
    bool scanWarning = false;
};
GridStart AnswersForGrid(const QString& answersField, bool scanEditMode);

extern const QString ScanWarningTitle;
extern const QString ScanWarningText;

enum class WriteOutcome {
    Written,      // the record is on the disk
    DiskRejected, // VerifyDataDisk refused the disk (it said why); nothing written
    Failed        // the write failed and staff gave up retrying (they were told why)
};

// Writes the current client after a write failure was reported and staff chose Retry; Failed
// once they choose Cancel. VerifyDataDisk must have returned true before.
WriteOutcome PutCurrentClient(ProgramState& state, PromptService& prompts);

// Save of the answer grid: VerifyDataDisk, then Answers := `answers` and PutClientRecord.
// A failed write gives the record its old answers back, so memory matches the disk.
WriteOutcome SaveResponses(ProgramState& state, PromptService& prompts, const QString& answers);

// Cancel of the answer grid: StepAccepted false; a new client (EditMode false) is blanked in
// memory and CurrentClient returns to 1; EditMode false. Nothing is written.
void CancelResponses(ProgramState& state);

extern const QString WriteFailedTitle;

} // namespace AnswerSheetSteps
