#include "supervisor/StationLinks.h"

#include "scoring/ScoreAndPrint.h"
#include "shell/ReportPaging.h"
#include "shell/ReportPrinter.h"
#include "shell/frmMyInputBox.h"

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

// ---- Secret code ----------------------------------------------------------------------------
// STAND-IN until the intake module's AskSecretCode is on main.
bool AskSupervisorCode(PromptService& prompts, QWidget* parent) {
    for (;;) {
        frmMyInputBox box(prompts, parent);
        box.InputLength = 8;
        box.HelpMessage = QStringLiteral("Enter the secret code to continue.  For security, asterisks (*) will show as you type.");
        box.setWindowTitle(QStringLiteral("Enter Secret Code"));
        box.PasswordInput = true;
        box.exec();
        if (box.Cancelled) return false;
        if (box.InputValue.toUpper() == QLatin1String("Q")) return true;
        prompts.Show(QStringLiteral("Incorrect Password"), QStringLiteral("Incorrect password.  Please try again."),
                     PromptService::Icon::Error);
    }
}

// ---- Verification ---------------------------------------------------------------------------
// STAND-IN until the answer-sheet module's frmVerify is on main.
void ShowVerifyWindow(ProgramState& state, PromptService& prompts, QWidget* parent) {
    (void)state;
    (void)parent;
    prompts.Show(QStringLiteral("Verify Data"), QStringLiteral("Verification is not available in this build."),
                 PromptService::Icon::Information);
}
