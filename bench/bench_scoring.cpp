// ScoreAndPrintReport (tables read, client scored, report composed and written) for one client
// and for a batch of 51, against merely reading every file a report reads and writing the
// same report bytes the same way (replaced whole, flushed to the medium).
#include "scoring/ScoreAndPrint.h"
#include "scoring/ScoringFiles.h"
#include "shell/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A station folder with the fixture tables and a full table of 51 varied clients.
struct BenchStation {
    QTemporaryDir dir;
    ProgramState state;
    BenchStation() {
        const QString fixtures = QStringLiteral(QOR_FIXTURES_DIR "/scoring");
        for (const QString& name : QDir(fixtures).entryList({QStringLiteral("*.TXT")}, QDir::Files))
            QFile::copy(fixtures + QLatin1Char('/') + name, dir.filePath(name));
        state = ProgramState::ForStation(dir.path());
        quint32 seed = 2026;
        auto next = [&seed](int n) { seed = seed * 1103515245u + 12345u; return int((seed >> 16) % quint32(n)); };
        for (int n = 1; n <= ProgramState::MaxClients; ++n) {
            ClientRecord& r = state.ClientTable[size_t(n)];
            r.Set(Field::Name, QStringLiteral("BENCH CLIENT %1").arg(n));
            r.Set(Field::Age, QString::number(18 + next(50)));
            r.Set(Field::Gender, QString::number(1 + next(2)));
            r.Set(Field::Race, QString::number(next(10)));
            r.Set(Field::Marital, QString::number(1 + next(5)));
            r.Set(Field::Education, QString::number(1 + next(5)));
            r.Set(Field::TestDate, QStringLiteral("12/01/2026"));
            for (Field f : {Field::PriorDUI, Field::COSupervision, Field::Reckless, Field::SSSuspend, Field::MViolations,
                            Field::Accidents, Field::AlcoholArrests, Field::DrugArrests, Field::TotalArrests, Field::StPriorDUI})
                r.Set(f, QString::number(next(3)));
            r.Set(Field::BAC, QStringLiteral(".%1").arg(next(30), 2, 10, QLatin1Char('0')));
            QString answers;
            for (int item = 1; item <= 140; ++item) answers += QChar('0' + (next(20) == 0 ? 0 : 1 + next(item <= 84 ? 2 : 4)));
            r.Set(Field::Answers, answers);
        }
        state.RecordCount = ProgramState::MaxClients;
        state.CurrentClient = 1;
    }
};

const ReportOptions kOptions{true, true, QLatin1Char('A')};

void BM_ScoreAndPrintReport(benchmark::State& st) {
    BenchStation s;
    for (auto _ : st) benchmark::DoNotOptimize(ScoreAndPrintReport(s.state, kOptions));
}
BENCHMARK(BM_ScoreAndPrintReport)->Unit(benchmark::kMillisecond);

void BM_ScoreAndPrintReportBatch51(benchmark::State& st) {
    BenchStation s;
    for (auto _ : st)
        for (int n = 1; n <= ProgramState::MaxClients; ++n) {
            s.state.CurrentClient = int16_t(n);
            benchmark::DoNotOptimize(ScoreAndPrintReport(s.state, kOptions));
        }
}
BENCHMARK(BM_ScoreAndPrintReportBatch51)->Unit(benchmark::kMillisecond);

// The same run without writing report.prn: what is left when the durable replace is taken out.
void BM_ScoreAndComposeReport(benchmark::State& st) {
    BenchStation s;
    for (auto _ : st) benchmark::DoNotOptimize(ScoreAndComposeReport(s.state, 1, kOptions));
}
BENCHMARK(BM_ScoreAndComposeReport)->Unit(benchmark::kMillisecond);

// The floor: read every input file of a report and write the report's bytes.
void BM_ReadInputsWriteReport(benchmark::State& st) {
    BenchStation s;
    const QByteArray report = ScoreAndPrintReport(s.state, kOptions).text.toUtf8();
    QStringList inputs = {QLatin1String(ScoringFiles::ScoringTable), QLatin1String(ScoringFiles::ReportTexts)};
    for (int k = 1; k <= 5; ++k)
        inputs << QLatin1String(ScoringFiles::ReportParagraphs[k]) << QLatin1String(ScoringFiles::ClientParagraphs[k]);
    const QString out = ReportFilePath(s.state);
    for (auto _ : st) {
        qint64 total = 0;
        for (const QString& name : inputs) {
            QFile f(s.dir.filePath(name));
            f.open(QIODevice::ReadOnly);
            total += f.readAll().size();
        }
        benchmark::DoNotOptimize(total);
        AtomicFile::Write(out, report);
    }
}
BENCHMARK(BM_ReadInputsWriteReport)->Unit(benchmark::kMillisecond);

} // namespace
