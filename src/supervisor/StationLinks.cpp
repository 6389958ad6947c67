#include "supervisor/StationLinks.h"

#include "answersheet/AnswerSheetWindows.h"
#include "scoring/ScoreAndPrint.h"
#include "shell/ReportPaging.h"
#include "shell/ReportPrinter.h"
#include "supervisor/SecretCodePrompt.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

// ---- Report composition ---------------------------------------------------------------------
void StationReportJobs::ComposeReport(ProgramState& state) {
    ReportOptions options = pages_ ? pages_() : ReportOptions{};
    options.PublisherVariant = state.PublisherVariant;
    ScoreAndPrintReport(state, options);
}

// ---- Printing -------------------------------------------------------------------------------
void StationReportJobs::PrintReport(ProgramState& state) {
    const QString text = ReadReportFile(state);
    if (QPrinterInfo::defaultPrinter().isNull()) throw std::runtime_error(ReportPrint::NoPrinterText.toStdString());
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    QString error;
    if (!PrintReportText(text, printer, &error)) throw std::runtime_error(error.toStdString());
}

void SaveReportFileAsPdf(const ProgramState& state, const QString& pdfPath) {
    const QString text = ReadReportFile(state);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    QString error;
    if (!PrintReportText(text, printer, &error)) throw std::runtime_error(error.toStdString());
}

// ---- Secret code and verification -----------------------------------------------------------
bool AskSupervisorCode(PromptService& prompts, QWidget* parent) { return AskSecretCode(prompts, parent); }

void ShowVerifyWindow(ProgramState& state, PromptService& prompts, QWidget* parent) {
    RunVerify(state, prompts, parent);
}
