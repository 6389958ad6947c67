/*
 * Implements the station's report jobs and supervisor hooks by forwarding to the scoring,
 * printing, secret-code and verification modules. Composition merges the window's page choices
 * with the state's publisher variant. Printer failures, which come back as an error string, are
 * rethrown as std::runtime_error so batch code can catch them as std::exception.
 */
#include "supervisor/StationLinks.h"

#include "answersheet/AnswerSheetWindows.h"
#include "scoring/ScoreAndPrint.h"
#include "shell/ReportPaging.h"
#include "shell/ReportPrinter.h"
#include "supervisor/SecretCodePrompt.h"

#include <stdexcept>

// ---- Report composition ---------------------------------------------------------------------
ReportOptions StationReportJobs::Options(const ProgramState& state) const {
    // Without a page callback the default options are used; PublisherVariant always comes from the
    // state, replacing anything the callback set.
    ReportOptions options = pages_ ? pages_() : ReportOptions{};
    options.PublisherVariant = state.PublisherVariant;
    return options;
}

void StationReportJobs::ComposeReport(ProgramState& state) { ScoreAndPrintReport(state, Options(state)); }

void StationReportJobs::ComposeReportCopy(ProgramState& state, const QString& path) {
    // Composes the current client's report and writes its text as UTF-8 to `path` instead of
    // report.prn.
    WriteScratchFile(path, ScoreAndComposeReport(state, state.CurrentClient, Options(state)).text.toUtf8());
}

// ---- Printing -------------------------------------------------------------------------------
void StationReportJobs::PrintReport(ProgramState& state) {
    QString error;
    // The printer's error text becomes the exception message.
    if (!PrintReportTextToDefaultPrinter(ReadReportFile(state), &error)) throw std::runtime_error(error.toStdString());
}

void SaveReportFileAsPdf(const ProgramState& state, const QString& pdfPath) {
    QString error;
    // Same conversion as PrintReport, but the pages go to a PDF file.
    if (!PrintReportTextToPdf(ReadReportFile(state), pdfPath, &error)) throw std::runtime_error(error.toStdString());
}

// ---- Secret code and verification -----------------------------------------------------------
bool AskSupervisorCode(PromptService& prompts, QWidget* parent) { return AskSecretCode(prompts, parent); }

void ShowVerifyWindow(ProgramState& state, PromptService& prompts, QWidget* parent) {
    RunVerify(state, prompts, parent);
}
