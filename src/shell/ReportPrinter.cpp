/*
 * Draws report text onto a QPrinter, either a print queue or a PDF file, with a fixed-pitch font,
 * fixed margins and one page per sheet from ReportPaging::Layout. The PDF and default-printer
 * entry points build the QPrinter and hand it to PrintReportText. The prompting entry points add
 * the busy display around printing and turn any failure into an error message box. PrintReportFile
 * is the outermost step: it reads the station's report file, then prints it.
 */
#include "shell/ReportPrinter.h"

#include "shell/KeyboardKit.h"
#include "shell/PlatformError.h"
#include "shell/ReportPaging.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace ReportPrint {
const QString PrinterErrorTitle = QStringLiteral("Printer Error");
const QString NoPrinterText =
    QStringLiteral("No printer is set up on this computer, so the report was not printed.") + "\r\r" +
    QStringLiteral("Set up a printer and make it the default printer, then print the report again.");
} // namespace ReportPrint

bool PrintReportText(const QString& text, QPrinter& printer, QString* error) {
    QFont font(QString::fromLatin1(ReportPrint::FontFamily));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(ReportPrint::FontPoints);
    const double m = ReportPrint::MarginPoints;
    // With full page off, painter coordinates start at the top-left of the area inside the
    // margins, so y = 0 is the top of the first line.
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Point);
    if (printer.docName().isEmpty()) printer.setDocName(QStringLiteral("QOR-II report"));

    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = printer.outputFormat() == QPrinter::PdfFormat
                         ? QStringLiteral("The file %1 could not be written.").arg(printer.outputFileName())
                         : QStringLiteral("The printer %1 could not be started.").arg(printer.printerName());
        return false;
    }
    painter.setFont(font);
    // Measured against the printer, so the line spacing and heights are in the same device pixels
    // as pageHeight below.
    const QFontMetricsF metrics(painter.font(), &printer);
    const double pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    const auto sheets =
        ReportPaging::Layout(text, metrics.lineSpacing(), metrics.height(), pageHeight);
    bool first = true;
    for (const ReportSheet& sheet : sheets) {
        // A new page comes before every sheet but the first, so n sheets give n pages.
        if (!first) printer.newPage();
        first = false;
        double top = 0;
        for (const QString& line : sheet.lines) {
            // Text is drawn at its baseline, one ascent below the line's top; empty lines are not
            // drawn but still advance.
            if (!line.isEmpty()) painter.drawText(QPointF(0, top + metrics.ascent()), line);
            top += sheet.lineSpacing;
        }
    }
    if (!painter.end()) {
        if (error) *error = QStringLiteral("The report could not be finished on %1.").arg(printer.printerName());
        return false;
    }
    return true;
}

bool PrintReportTextToPdf(const QString& text, const QString& pdfPath, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    return PrintReportText(text, printer, error);
}

bool PrintReportTextToDefaultPrinter(const QString& text, QString* error) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        if (error) *error = ReportPrint::NoPrinterText;
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    return PrintReportText(text, printer, error);
}

bool PrintReportTextOnDefaultPrinter(const QString& text, PromptService& prompts) {
    QString error;
    ShowBusy(prompts);
    const bool sent = PrintReportTextToDefaultPrinter(text, &error);
    ShowReady(prompts);
    if (!sent)
        prompts.Show(ReportPrint::PrinterErrorTitle,
                     error == ReportPrint::NoPrinterText ? error : error + QStringLiteral("\r\rThe report was not printed."),
                     PromptService::Icon::Error);
    return sent;
}

bool PrintReportFile(const ProgramState& state, PromptService& prompts) {
    QString text;
    try {
        text = ReadReportFile(state);
    } catch (const PlatformError& e) {
        // A read failure shows the platform error number and description, and nothing is sent to
        // the printer.
        prompts.Show(ReportPrint::PrinterErrorTitle,
                     QStringLiteral("Error %1 - %2").arg(e.Number()).arg(e.Description()) +
                         QStringLiteral("\r\rThe report was not printed."),
                     PromptService::Icon::Error);
        return false;
    }
    return PrintReportTextOnDefaultPrinter(text, prompts);
}
