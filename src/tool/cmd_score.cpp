// qortool score: the scores of one client, as one JSON object, for scripts and checks.
#include "scoring/ScoreAndPrint.h"
#include "tool/ToolCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Values first..last of a 1-based (or 0-based) array, in order.
template <typename Array>
QJsonArray Range(const Array& values, int first, int last) {
    // Indices first through last are both included, so Range(r.RawScore, 1, 6) gives six values
    // and skips index 0.
    QJsonArray out;
    for (int k = first; k <= last; ++k) out.append(QJsonValue(values[size_t(k)]));
    return out;
}

// Parses --client N; 0 when it is not a whole number.
int ClientNumber(const ToolArgs& args) {
    bool ok = false;
    const int n = args.Value(QStringLiteral("client")).value_or(QString()).toInt(&ok);
    // Returning 0 for a bad number lets the single client < 1 check in Score reject both bad text
    // and values that are not positive.
    return ok ? n : 0;
}

int Score(const QStringList& argv) {
    const ToolArgs args(argv, {QStringLiteral("station"), QStringLiteral("disk"), QStringLiteral("client")}, {});
    if (!args.Ok()) return ToolFail("score", args.Error());
    if (!args.Positional().isEmpty()) return ToolFail("score", QStringLiteral("unexpected argument %1").arg(args.Positional()[0]));
    if (!args.Value(QStringLiteral("disk"))) return ToolFail("score", QStringLiteral("--disk DIR is needed"));
    const int client = ClientNumber(args);
    // Only the lower bound is checked here; the record number is then used as the ClientTable
    // index.
    if (client < 1) return ToolFail("score", QStringLiteral("--client needs a record number from 1 to 51"));
    try {
        const ProgramState state = LoadStationClient(args.StationDir(), *args.Value(QStringLiteral("disk")), client);
        const ScoringData data = LoadScoringTables(state.StationDir);
        // The table is indexed by the record number, the same number passed to LoadStationClient.
        const ScoreResult r = ScoreClient(state.ClientTable[size_t(client)], data.tables);
        QJsonArray flags, marks;
        // Flags become integers 0 and 1, matching the other boolean fields below.
        for (bool f : r.ReasonFlags) flags.append(f ? 1 : 0);
        for (const QString& m : r.StaffMark) marks.append(m);
        QJsonObject o;
        // Ranges differ by field: RawScore, OmittedCount and KeyedCount cover scales 1 to 6, while
        // Percentile and RaisedByHistory stop at 5.
        o[QStringLiteral("RawScore")] = Range(r.RawScore, 1, 6);
        o[QStringLiteral("Percentile")] = Range(r.Percentile, 1, 5);
        o[QStringLiteral("OmittedCount")] = Range(r.OmittedCount, 1, 6);
        o[QStringLiteral("KeyedCount")] = Range(r.KeyedCount, 1, 6);
        o[QStringLiteral("RaisedByHistory")] = Range(r.RaisedByHistory, 1, 5);
        o[QStringLiteral("ReasonFlags")] = flags;
        o[QStringLiteral("BacHundredths")] = r.BacHundredths;
        o[QStringLiteral("PriorCount")] = Range(r.PriorCount, 1, 4);
        o[QStringLiteral("PriorDuiTotal")] = r.PriorDuiTotal;
        o[QStringLiteral("StaffMark")] = marks;
        o[QStringLiteral("DependencyMet")] = r.DependencyMet ? 1 : 0;
        o[QStringLiteral("Physiological")] = r.Physiological ? 1 : 0;
        o[QStringLiteral("AbuseCount")] = r.AbuseCount;
        o[QStringLiteral("AbuseMet")] = r.AbuseMet ? 1 : 0;
        o[QStringLiteral("ClassificationCode")] = r.ClassificationCode;
        o[QStringLiteral("OmissionFound")] = r.OmissionFound ? 1 : 0;
        o[QStringLiteral("ProbabilityCategory")] = r.ProbabilityCategory;
        o[QStringLiteral("NormSex")] = r.NormSex;
        o[QStringLiteral("NormGroup")] = r.NormGroup;
        // Compact JSON keeps the whole object on one line, followed by a newline.
        ToolPrint(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
        return 0;
    } catch (const ReportError& e) {
        // Loading and scoring failures come back as ReportError and exit through ToolFail.
        return ToolFail("score", e.Message());
    }
}

} // namespace

// The help text lists the JSON keys; a field added to the object above should be added there too.
QORTOOL_COMMAND(score, "score", "score one client and print the scores as JSON",
                "usage: qortool score --disk DIR --client N [--station DIR]\n\n"
                "Scores client N (its record number) of the data disk at DIR with the scoring\n"
                "tables of the station folder (--station, default: qortool's folder) and prints\n"
                "one JSON object: RawScore (scales 1-6), Percentile (1-5), OmittedCount (1-6),\n"
                "KeyedCount (1-6), RaisedByHistory (1-5), ReasonFlags (BAC, DUIs for Alcohol,\n"
                "DUIs for Driving, alcohol arrests, moving violations, accidents, drug arrests,\n"
                "drug treatment), BacHundredths, PriorCount (1-4), PriorDuiTotal, StaffMark (0-4),\n"
                "DependencyMet, Physiological, AbuseCount, AbuseMet, ClassificationCode,\n"
                "OmissionFound, ProbabilityCategory, NormSex, NormGroup. Flags print as 0/1.",
                &Score);
