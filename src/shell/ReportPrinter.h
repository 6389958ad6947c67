#pragma once
// Printing report text: "Courier New" 11.5 pt, one sheet per form-feed piece, a long piece
// squeezed onto its sheet (ReportPaging). Used by the station's PrintReportFile and by
// anything else that prints or writes report text to PDF.
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QString>

class QPrinter;

namespace ReportPrint {
inline constexpr const char* FontFamily = "Courier New";
inline constexpr double FontPoints = 11.5;
// 80 columns at 11.5 pt take about 553 pt: a quarter inch all round fits A4 and Letter.
inline constexpr double MarginPoints = 18.0;
extern const QString PrinterErrorTitle;
extern const QString NoPrinterText;
} // namespace ReportPrint

// Prints `text` on `printer` (a real queue or a PDF file; make it with
// QPrinter::HighResolution). Sets the font, margins and document name. Returns false, with
// the reason in `error`, when the printer cannot be started.
bool PrintReportText(const QString& text, QPrinter& printer, QString* error = nullptr);

// Writes `text` as a PDF file, page for page as the printer would print it.
bool PrintReportTextToPdf(const QString& text, const QString& pdfPath, QString* error = nullptr);

// Prints `text` on the default printer. Returns false, with the reason in `error`
// (ReportPrint::NoPrinterText when there is no printer), when it was not sent.
bool PrintReportTextToDefaultPrinter(const QString& text, QString* error = nullptr);

// Prints `text` on the default printer with the wait cursor showing. No printer, or one that
// cannot be started, is said in a message box; returns whether the report was sent.
bool PrintReportTextOnDefaultPrinter(const QString& text, PromptService& prompts);

// Prints the station's report file (report.prn) on the default printer.
bool PrintReportFile(const ProgramState& state, PromptService& prompts);
