/*
 * Holds the record steps behind the answer grid. It makes the starting answers from a field that
 * may come from a scan, and writes the current client with a retry prompt. Saving answers restores
 * memory when the write fails, and cancelling ends the step.
 */
#include "answersheet/AnswerSheetSteps.h"

#include "shell/ClientFile.h"
#include "shell/PromptService.h"

namespace AnswerSheetSteps {

const QString ScanWarningTitle = QStringLiteral("Scanned Answers Warning");
const QString ScanWarningText = QStringLiteral("Scanned answers being populated for editing but\r"
                                               "some answers did not scan correctly.\r"
                                               "Check responses carefully.");
const QString WriteFailedTitle = QStringLiteral("Data Disk Write Error");

GridStart AnswersForGrid(const QString& answersField, bool scanEditMode) {
    GridStart start{answersField, false};
    // Only trailing blanks change, and only in scan-edit mode: "12 3  " becomes "12 300", the
    // inner blank stays and scanWarning is set.
    if (scanEditMode && start.answers.endsWith(QLatin1Char(' '))) {
        start.scanWarning = true;
        for (qsizetype i = start.answers.size() - 1; i >= 0 && start.answers[i] == QLatin1Char(' ');
             --i)
            start.answers[i] = QLatin1Char('0');
    }
    return start;
}

WriteOutcome PutCurrentClient(ProgramState& state, PromptService& prompts) {
    // Loops until the write succeeds or staff answer anything but Retry; each failure shows the
    // error number and its description.
    for (;;) {
        try {
            PutClientRecord(state, state.CurrentClient);
            return WriteOutcome::Written;
        } catch (const PlatformError& e) {
            const QString text =
                QStringLiteral("The client record could not be written to the data disk.\r\r"
                               "Error %1: %2\r\r"
                               "Check the data disk, then choose Retry to write it again.")
                    .arg(e.Number())
                    .arg(e.Description());
            if (prompts.Ask(WriteFailedTitle, text, PromptService::Buttons::RetryCancel,
                            PromptService::Icon::Error) != PromptService::Answer::Retry)
                return WriteOutcome::Failed;
        }
    }
}

WriteOutcome SaveResponses(ProgramState& state, PromptService& prompts, const QString& answers) {
    if (!VerifyDataDisk(state, prompts)) return WriteOutcome::DiskRejected;
    ClientRecord& record = state.Current();
    // Copy taken before the change so a Failed outcome can put the old answers back; DiskRejected
    // returns above before anything changes.
    const ClientRecord before = record;
    record.Set(Field::Answers, answers);
    const WriteOutcome outcome = PutCurrentClient(state, prompts);
    if (outcome != WriteOutcome::Written) record = before;
    return outcome;
}

void CancelResponses(ProgramState& state) {
    state.StepAccepted = false;
    // EditMode is cleared only after ForgetNewClient, so that call still sees the value the step
    // ran with.
    ForgetNewClient(state);
    state.EditMode = false;
}

} // namespace AnswerSheetSteps
