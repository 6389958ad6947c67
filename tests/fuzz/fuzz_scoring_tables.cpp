// The table loader against arbitrary QOR2B.TXT and QOR2RPT.TXT files: a file is refused with
// a ReportError or loads, and scoring with whatever loaded never leaves its tables or the
// percentile range.
#include "scoring/Scoring.h"
#include "scoring/ScoringTables.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        (void)ParseReportTexts(bytes, QStringLiteral("QOR2RPT.TXT"));
    } catch (const ReportError&) {
    }
    ScoringTables tables;
    try {
        tables = ParseScoringTables(bytes, QStringLiteral("QOR2B.TXT"));
    } catch (const ReportError&) {
        return 0;
    }
    // Score clients whose answers and history come from the input too.
    for (int variant = 0; variant < 3; ++variant) {
        ClientRecord client;
        QString answers;
        for (int k = 0; k < 140; ++k)
            answers += QChar('0' + (size ? (data[(k * 7 + variant) % size] + variant) % 10 : variant));
        client.Set(Field::Answers, answers);
        client.Set(Field::Gender, QString::number(variant));
        client.Set(Field::Race, QString::number(size % 10));
        client.Set(Field::PriorDUI, QString::number(size % 100));
        client.Set(Field::BAC, variant == 1 ? QStringLiteral("R") : QStringLiteral(".21"));
        const ScoreResult r = ScoreClient(client, tables);
        for (int s = 1; s <= 5; ++s)
            if (r.Percentile[size_t(s)] < 0 || r.Percentile[size_t(s)] > 99) __builtin_trap();
    }
    return 0;
}
