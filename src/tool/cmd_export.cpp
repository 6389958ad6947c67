// qortool export: every client of a data disk as one CSV row, for the office's case-management
// system: identification (left out with --deidentify), court history, the 140 answers, and the
// scores and categories the report prints.
#include "scoring/ReportComposer.h"
#include "scoring/ScoreAndPrint.h"
#include "shell/AtomicFile.h"
#include "shell/PlatformError.h"
#include "tool/ToolCommand.h"

#include <QStringList>

namespace {

// Identification columns in export order; Header and Row both walk this same array, so a field
// added or moved here shifts the header name and the row value together, and --deidentify drops
// exactly these columns.
constexpr Field kIdentification[] = {Field::Name, Field::DOB, Field::Age, Field::Gender, Field::Race,
                                     Field::Marital, Field::Education, Field::SSN, Field::DLNumber,
                                     Field::TestDate};
// Court history columns, written on every row, with or without --deidentify, and always passed to
// CsvField as non-free text, so a typed value such as "-1" keeps its leading minus.
constexpr Field kHistory[] = {Field::PriorDUI, Field::COSupervision, Field::Reckless, Field::SSSuspend,
                              Field::MViolations, Field::Accidents, Field::AlcoholArrests,
                              Field::DrugArrests, Field::TotalArrests, Field::DateOfPresentArrest,
                              Field::BAC, Field::StPriorDUI, Field::StBAC};
// Entry 0 is empty so that scale numbers 1 to 5 index this array directly, the same 1-based
// numbering the ScoreResult arrays use in Row.
const char* const kScaleColumns[] = {"", "Truthfulness", "Alcohol", "Driving", "Drugs", "StressCoping"};

// One CSV field (RFC 4180). Text typed at the station that a spreadsheet would run as a
// formula gets a leading apostrophe; numbers keep their sign.
QString CsvField(const QString& value, bool freeText) {
    QString v = value;
    // The apostrophe goes on before any quoting, so it ends up inside the quotes: the free text
    // =1+2 becomes '=1+2, and "-x, y" becomes "'-x, y" quoted.
    if (freeText && !v.isEmpty() && QStringLiteral("=+-@\t\r").contains(v[0])) v.prepend(QLatin1Char('\''));
    // Quoting only when a comma, quote, LF or CR is present; inner quotes are doubled, so He said
    // "hi" becomes "He said ""hi""" in the file.
    if (v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('"')) || v.contains(QLatin1Char('\n')) ||
        v.contains(QLatin1Char('\r'))) {
        v.replace(QLatin1String("\""), QLatin1String("\"\""));
        v = QLatin1Char('"') + v + QLatin1Char('"');
    }
    return v;
}

// Fields must already be escaped by CsvField; the CR LF ending is what the help text promises.
QString CsvLine(const QStringList& fields) { return fields.join(QLatin1Char(',')) + QStringLiteral("\r\n"); }

// Must list columns in exactly the order Row appends values, or every column after a mismatch is
// shifted.
QStringList Header(bool deidentify) {
    QStringList h{QStringLiteral("Record")};
    if (!deidentify)
        for (Field f : kIdentification) h << QLatin1String(SpecOf(f).name);
    for (Field f : kHistory) h << QLatin1String(SpecOf(f).name);
    // Zero-padded to three digits, so item 7 is A007 and item 140 is A140.
    for (int item = 1; item <= ClientRecord::ItemCount; ++item) h << QStringLiteral("A%1").arg(item, 3, 10, QLatin1Char('0'));
    // Four columns per scale, in the same Raw, Percentile, Range, Omitted order that Row writes
    // them.
    for (int s = 1; s <= 5; ++s) {
        const QString scale = QLatin1String(kScaleColumns[s]);
        h << scale + QStringLiteral("Raw") << scale + QStringLiteral("Percentile") << scale + QStringLiteral("Range")
          << scale + QStringLiteral("Omitted");
    }
    h << QStringLiteral("ValidTest") << QStringLiteral("Classification") << QStringLiteral("DuiRiskCategory")
      << QStringLiteral("ProbabilityCategory");
    return h;
}

// Scores the client once with ScoreClient against the loaded tables; slot becomes the Record
// column.
QStringList Row(int slot, const ClientRecord& c, const ScoringData& data, bool deidentify) {
    const ScoreResult r = ScoreClient(c, data.tables);
    const ReportTexts& t = data.texts;
    QStringList row{QString::number(slot)};
    if (!deidentify) {
        for (Field f : kIdentification) {
            QString v = c.Trimmed(f);
            // A stored value that is not a number gives code 0 here.
            const int code = v.toInt();
            // Codes as the report names them; anything else as stored.
            if (f == Field::Gender) v = ReportTexts::NameOf(t.GenderNames, code);
            else if (f == Field::Race) v = ReportTexts::NameOf(t.RaceNames, code);
            else if (f == Field::Marital) v = ReportTexts::NameOf(t.MaritalNames, code);
            else if (f == Field::Education) v = ReportTexts::NameOf(t.EducationNames, code);
            // Identification is free text typed at the station, so the formula guard applies.
            row << CsvField(v, true);
        }
    }
    for (Field f : kHistory) row << CsvField(c.Trimmed(f), false);
    for (int item = 1; item <= ClientRecord::ItemCount; ++item) row << CsvField(QString(c.Answer(item)), false);
    // Scale values are numbers or range labels and are not passed through CsvField; the label is
    // chosen by RiskRange of that scale's percentile.
    for (int s = 1; s <= 5; ++s)
        row << QString::number(r.RawScore[size_t(s)]) << QString::number(r.Percentile[size_t(s)])
            << t.RangeLabels[size_t(RiskRange(r.Percentile[size_t(s)]))].trimmed()
            << QString::number(r.OmittedCount[size_t(s)]);
    row << QString::number(InvalidTest(r) ? 0 : 1);
    // Dependence is tested first, so a client who meets both dependence and abuse is exported as
    // substance dependent.
    row << (SubstanceDependent(r) ? QStringLiteral("substance dependent") : r.AbuseMet ? QStringLiteral("substance abuse") : QStringLiteral("none"));
    // Only the probability category goes through CsvField, so a comma or quote in its text is
    // quoted.
    row << DuiRiskCategory(r).trimmed() << CsvField(r.ProbabilityCategory.trimmed(), false);
    return row;
}

int Export(const QStringList& argv) {
    const ToolArgs args(argv, {QStringLiteral("station"), QStringLiteral("disk"), QStringLiteral("csv")},
                        {QStringLiteral("deidentify")});
    if (!args.Ok()) return ToolFail("export", args.Error());
    if (!args.Positional().isEmpty()) return ToolFail("export", QStringLiteral("unexpected argument %1").arg(args.Positional()[0]));
    if (!args.Value(QStringLiteral("disk"))) return ToolFail("export", QStringLiteral("--disk DIR is needed"));
    const QString csv = args.Value(QStringLiteral("csv")).value_or(QString());
    if (csv.isEmpty()) return ToolFail("export", QStringLiteral("--csv FILE is needed (- for standard output)"));
    const bool deidentify = args.Flag(QStringLiteral("deidentify"));
    try {
        // Passes client 0, where report and score pass one record number; every slot from 1 to
        // RecordCount is then exported.
        const ProgramState state = LoadStationClient(args.StationDir(), *args.Value(QStringLiteral("disk")), 0);
        const ScoringData data = LoadScoringTables(state.StationDir);
        // The whole CSV is built in memory first, so a ReportError during loading or scoring
        // returns before anything is written.
        QString text = CsvLine(Header(deidentify));
        for (int slot = 1; slot <= state.RecordCount; ++slot)
            text += CsvLine(Row(slot, state.ClientTable[size_t(slot)], data, deidentify));
        if (csv == QLatin1String("-")) {
            ToolPrint(text);
            return 0;
        }
        // AtomicFile replaces FILE whole; a PlatformError from it is reported below against the
        // --csv path.
        AtomicFile::Write(csv, text.toUtf8());
        return 0;
    } catch (const ReportError& e) {
        return ToolFail("export", e.Message());
    } catch (const PlatformError& e) {
        return ToolFail("export", QStringLiteral("%1 cannot be written: %2").arg(csv, e.Description()));
    }
}

} // namespace

QORTOOL_COMMAND(exportCsv, "export", "write every client of a data disk as CSV",
                "usage: qortool export --disk DIR --csv FILE [--deidentify] [--station DIR]\n\n"
                "Writes one CSV row per client of the data disk at DIR (UTF-8, comma-separated,\n"
                "CR LF line ends, a header row first) to FILE, or to standard output for -.\n"
                "Each row: Record (the client's record number), the identification (Name, DOB,\n"
                "Age, Gender, Race, Marital, Education, SSN, DLNumber, TestDate), the court\n"
                "history as typed (PriorDUI ... BAC, StPriorDUI, StBAC), the answers A001-A140\n"
                "(0 not answered, 1-5 the choice), for each scale its raw score, percentile,\n"
                "risk range and omitted items, then ValidTest (0 when Truthfulness is at the\n"
                "95th percentile or above), Classification, DuiRiskCategory and\n"
                "ProbabilityCategory. The scores come from the scoring tables of the station\n"
                "folder (--station, default: qortool's folder), exactly as the report has them.\n"
                "--deidentify leaves out the identification columns. FILE is replaced whole.",
                &Export);
