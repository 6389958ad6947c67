#pragma once
// Where the supervisor's windows meet the rest of the station: the secret code, the
// verification window, the report composition and the printer. Kept in this one file so the
// windows and their tests do not depend on how those pieces are built.
#include "shell/ProgramState.h"
#include "shell/PromptService.h"
#include "scoring/ReportComposer.h"
#include "supervisor/ReportBatch.h"

#include <QString>
#include <functional>

class QWidget;


// The station's own report jobs: the scoring module composes report.prn, with the optional
// pages that `pages` gives at that moment (the supervisor window's check boxes); the default
// printer prints it.
class StationReportJobs : public ReportJobs {
public:
    explicit StationReportJobs(std::function<ReportOptions()> pages = {}) : pages_(std::move(pages)) {}
    void ComposeReport(ProgramState& state) override;
    void PrintReport(ProgramState& state) override;

private:
    std::function<ReportOptions()> pages_;
};

// Writes the printed form of the station's report.prn (the pages the printer would get) as a
// PDF file. Throws PlatformError or std::runtime_error.
void SaveReportFileAsPdf(const ProgramState& state, const QString& pdfPath);

// The supervisor's secret code: true once it was typed, false when the user cancelled.
bool AskSupervisorCode(PromptService& prompts, QWidget* parent);

// Re-entry of the current client's answers for verification (modal).
void ShowVerifyWindow(ProgramState& state, PromptService& prompts, QWidget* parent);
