// qortool report: the report of one client, exactly as the station writes report.prn.
#include "scoring/ScoreAndPrint.h"
#include "shell/ReportPrinter.h"
#include "tool/ToolCommand.h"


namespace {

// Checks the options, loads one client, then scores and writes its report through
// ScoreAndPrintReport, optionally printing the same text to PDF.
int Report(const QStringList& argv) {
    const ToolArgs args(argv,
                        {QStringLiteral("station"), QStringLiteral("disk"), QStringLiteral("client"),
                         QStringLiteral("out"), QStringLiteral("pdf")},
                        {QStringLiteral("summary"), QStringLiteral("client-report")});
    if (!args.Ok()) return ToolFail("report", args.Error());
    if (!args.Positional().isEmpty())
        return ToolFail("report", QStringLiteral("unexpected argument %1").arg(args.Positional()[0]));
    if (!args.Value(QStringLiteral("disk"))) return ToolFail("report", QStringLiteral("--disk DIR is needed"));
    bool ok = false;
    const int client = args.Value(QStringLiteral("client")).value_or(QString()).toInt(&ok);
    // Text that is not a whole number, zero and negatives all fail here; no upper limit is checked
    // in this function.
    if (!ok || client < 1) return ToolFail("report", QStringLiteral("--client needs a record number from 1 to 51"));
    try {
        const ProgramState state = LoadStationClient(args.StationDir(), *args.Value(QStringLiteral("disk")), client);
        ReportOptions options;
        options.SummaryPage = args.Flag(QStringLiteral("summary"));
        options.ClientPage = args.Flag(QStringLiteral("client-report"));
        // The publisher variant comes from the loaded station state, not from an option.
        options.PublisherVariant = state.PublisherVariant;
        // An absent --out passes an empty path, which the help text describes as report.prn in the
        // station folder.
        const ReportRun run = ScoreAndPrintReport(state, options, args.Value(QStringLiteral("out")).value_or(QString()));
        if (const auto pdf = args.Value(QStringLiteral("pdf"))) {
            // Printed as the station prints report.prn, onto a PDF file.
            QString error;
            // The PDF is printed from run.text, the same report text that ScoreAndPrintReport
            // returned.
            if (!PrintReportTextToPdf(run.text, *pdf, &error))
                return ToolFail("report", QStringLiteral("%1 cannot be written: %2").arg(*pdf, error));
        }
        return 0;
    } catch (const ReportError& e) {
        return ToolFail("report", e.Message());
    }
}

} // namespace

// needsGui is set for this command only, matching the PDF printing it can do.
QORTOOL_COMMAND(report, "report", "write the report of one client",
                "usage: qortool report --disk DIR --client N [--station DIR] [--summary]\n"
                "                      [--client-report] [--out FILE] [--pdf FILE]\n\n"
                "Scores client N of the data disk at DIR with the tables of the station folder\n"
                "(--station, default: qortool's folder) and writes its report exactly as the\n"
                "station writes report.prn: to FILE, or to report.prn in the station folder.\n"
                "--summary adds the one-page summary, --client-report the client report.\n"
                "--pdf also prints the report into a PDF file as the station prints it:\n"
                "\"Courier New\" 11.5 pt, one page per form-feed piece.\n"
                "A failed run leaves no report behind and changes no earlier one.",
                &Report, /*needsGui=*/true);
