#pragma once
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QString>
#include <exception>
#include <functional>
#include <vector>

// Printing the reports of many clients in one go (print all, print selected): every report is
// composed first and kept as a copy "temp<k>" in the station folder (k = 1, 2, ... in batch
// order), then each copy is put back as report.prn and printed, one print job per client, in
// the same order.

// What a batch needs from the rest of the station, so the plan runs without windows.
class ReportJobs {
public:
    virtual ~ReportJobs() = default;
    // Scores the client in state.CurrentClient and writes report.prn in the station folder.
    // Throws (PlatformError or another std::exception) when the report cannot be made.
    virtual void ComposeReport(ProgramState& state) = 0;
    // Prints report.prn from the station folder. Throws when it could not be printed.
    virtual void PrintReport(ProgramState& state) = 0;
};

// The name of the k-th batch copy, in the station folder.
QString BatchCopyPath(const ProgramState& state, int k);

struct BatchProgress {
    int done = 0;  // steps finished: one per report composed, one per report printed
    int total = 0; // 2 x the number of clients
    QString what;  // "Composing report 3 of 51" and the like
};

struct BatchResult {
    int composed = 0;
    int printed = 0;
    bool stopped = false; // an error stopped the batch (its message was shown)
};

// Composes and prints the reports of `clients` (client slots, in order). On the first error the
// batch stops at that client: its message names the client and the cause; what was printed
// before stays printed and nothing after it is done. CurrentClient is left at the last client
// composed. `progress`, when given, is told before each step.
BatchResult PrintReportBatch(ProgramState& state, ReportJobs& jobs, PromptService& prompts,
                             const std::vector<int>& clients,
                             const std::function<void(const BatchProgress&)>& progress = {});

// "Print all clients' reports": the batch of clients 1..RecordCount (so client n's copy is
// temp<n>), then CurrentClient back at 1, also after an error.
BatchResult PrintAllReports(ProgramState& state, ReportJobs& jobs, PromptService& prompts,
                            const std::function<void(const BatchProgress&)>& progress = {});

// "The report of client 3 (JANE DOE) could not be printed." + a line with the cause, for an
// error thrown while the report of `slot` was composed or printed ("composed", "printed").
QString ReportErrorText(const ProgramState& state, int slot, const QString& doing, const std::exception_ptr& error);

namespace ReportBatchMessages {
extern const QString Title; // "Print Report"
} // namespace ReportBatchMessages
