// qortool sheet blank|read: printing blank answer sheets and reading scanned ones.
#include "scan/AnswerSheet.h"
#include "scan/SheetScan.h"
#include "shell/PlatformError.h"
#include "shell/QuestionBank.h"
#include "tool/ToolCommand.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Passed below as the command's usage text; main prints it when the arguments after the command
// name contain --help or -h, before RunSheet is called.
const char* const kUsage =
    "usage: qortool sheet blank [--station DIR] --out FILE.pdf\n"
    "       qortool sheet read [--station DIR] IMAGE\n\n"
    "blank  draws the answer sheet (legal size) from the ScanItem rows of DIR/qor2.db.\n"
    "read   prepares and reads a scanned sheet (PNG, BMP, PNM, TIFF, JPEG, or the first page\n"
    "       of a PDF) and prints one JSON object with every field read, the anchor, the skew\n"
    "       and the doubtful fields. The positions used are written into ScanItem, as the\n"
    "       station does at every scan. A sheet whose registration boxes are not found prints\n"
    "       the station's message and exits with status 1.";

// Opens DIR/qor2.db, loads the ScanItem rows and draws the sheet as a PDF at --out. Every failure
// returns through ToolFail: a missing or empty --out, too few rows, a failed write, or a
// PlatformError from opening the bank or loading the rows. Success returns 0.
int Blank(const ToolArgs& args) {
    const auto out = args.Value(QStringLiteral("out"));
    // Value gives an optional, so an absent --out and an empty one are both refused here, before
    // the bank is opened.
    if (!out || out->isEmpty()) return ToolFail("sheet", QStringLiteral("blank needs --out FILE.pdf"));
    try {
        QuestionBank bank(QDir(args.StationDir()).filePath(QStringLiteral("qor2.db")));
        const std::vector<ScanItemRow> rows = LoadScanItems(bank);
        // Only a shortfall is refused; rows beyond ScanLayout::RowCount pass to WritePdf. The size
        // is cast to int so the comparison is between two ints.
        if (int(rows.size()) < ScanLayout::RowCount)
            return ToolFail("sheet", QStringLiteral("ScanItem holds %1 rows, the sheet needs %2")
                                         .arg(rows.size()).arg(ScanLayout::RowCount));
        QString error;
        // WritePdf reports through its return value and fills `error`, which becomes the tool's
        // message.
        if (!AnswerSheet::WritePdf(rows, *out, &error)) return ToolFail("sheet", error);
        return 0;
    } catch (const PlatformError& e) {
        return ToolFail("sheet", e.Description());
    }
}

// Builds one JSON object with one key per read field, named as the SheetReading member. Counts
// becomes an array of strings, the anchor a two-number array [x, y], and the doubtful fields a
// string array.
QJsonObject ToJson(const SheetReading& s) {
    QJsonObject o;
    o[QStringLiteral("SSN")] = s.SSN;
    o[QStringLiteral("DOB")] = s.DOB;
    o[QStringLiteral("Age")] = s.Age;
    o[QStringLiteral("BAC")] = s.BAC;
    o[QStringLiteral("ArrestDate")] = s.ArrestDate;
    o[QStringLiteral("Gender")] = s.Gender;
    o[QStringLiteral("Race")] = s.Race;
    o[QStringLiteral("Education")] = s.Education;
    o[QStringLiteral("Marital")] = s.Marital;
    QJsonArray counts;
    for (const QString& c : s.Counts) counts.append(c);
    o[QStringLiteral("Counts")] = counts;
    o[QStringLiteral("StaffBAC")] = s.StaffBAC;
    o[QStringLiteral("StaffPriorDUI")] = s.StaffPriorDUI;
    o[QStringLiteral("Answers")] = s.Answers;
    o[QStringLiteral("Anchor")] = QJsonArray{s.anchor.x(), s.anchor.y()};
    // Converted to double so QJsonValue stores the skew as a JSON number.
    o[QStringLiteral("Skew")] = double(s.skew);
    o[QStringLiteral("Doubtful")] = QJsonArray::fromStringList(s.Doubtful());
    return o;
}

// Loads the image outside the try, so a file that cannot be loaded fails with the loader's
// message. The sheet is then read against DIR/qor2.db with today's date. An outcome other than
// Read prints the station's message on stderr and returns 1 directly, not through ToolFail. A
// successful read prints one compact JSON line and returns 0.
int Read(const ToolArgs& args) {
    // Positional()[0] is the verb "read", so exactly two positionals means exactly one image path.
    if (args.Positional().size() != 2) return ToolFail("sheet", QStringLiteral("read needs one image file"));
    QString error;
    const QImage scan = LoadSheetImage(args.Positional()[1], &error);
    if (scan.isNull()) return ToolFail("sheet", error);
    try {
        const SheetReading s =
            ReadSheetWithBank(scan, QDir(args.StationDir()).filePath(QStringLiteral("qor2.db")), QDate::currentDate());
        if (s.outcome != SheetReading::Outcome::Read) {
            // Carriage returns in the message become spaces; a bare \r would return the terminal
            // cursor to the line start and let later text overwrite the message.
            std::fprintf(stderr, "Scan Error: %s\n", qPrintable(s.ErrorMessage().replace(QLatin1Char('\r'), QLatin1Char(' '))));
            return 1;
        }
        // Compact form keeps the object on a single line, so a script reads one line per sheet.
        ToolPrint(QString::fromUtf8(QJsonDocument(ToJson(s)).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
        return 0;
    } catch (const PlatformError& e) {
        return ToolFail("sheet", e.Description());
    }
}

// Accepts --station and --out as valued options and no flags. "blank" must come alone; "read"
// checks its own positional count in Read. Any other verb, or none, gets the short usage line.
int RunSheet(const QStringList& argv) {
    ToolArgs args(argv, {QStringLiteral("station"), QStringLiteral("out")}, {});
    if (!args.Ok()) return ToolFail("sheet", args.Error());
    const QString verb = args.Positional().value(0);
    // "blank" followed by more positionals does not match here and falls through to the usage
    // failure.
    if (verb == QLatin1String("blank") && args.Positional().size() == 1) return Blank(args);
    if (verb == QLatin1String("read")) return Read(args);
    return ToolFail("sheet", QStringLiteral("usage: qortool sheet blank --out FILE.pdf | sheet read IMAGE"));
}
} // namespace

// Registered with a trailing true, which voices leaves out; main builds a QGuiApplication,
// offscreen unless QT_QPA_PLATFORM is set, only for commands whose needsGui is set.
QORTOOL_COMMAND(sheet, "sheet", "print a blank answer sheet, or read a scanned one", kUsage, RunSheet, true);
