// A batch of 51 reports composed from the batch-print window (Select All, Print Selected) with
// the station's own scoring and composition; the printer is left out (its job would only be
// queued to CUPS). Each report's temp copy is written and put back as for printing.
#include "scoring/frmPrintSelected.h"
#include "shell/WindowPrompts.h"
#include "supervisor/StationLinks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct ComposeOnly : StationReportJobs {
    void PrintReport(ProgramState&) override {}
};

ClientRecord Client(int n) {
    ClientRecord r;
    r.Set(Field::Name, QStringLiteral("CLIENT %1").arg(n));
    r.Set(Field::DOB, QStringLiteral("01/02/1970"));
    r.Set(Field::Age, QStringLiteral("40"));
    for (Field f : {Field::Gender, Field::Race, Field::Marital, Field::Education}) r.Set(f, QStringLiteral("1"));
    r.Set(Field::SSN, QStringLiteral("000-00-%1").arg(n, 4, 10, QLatin1Char('0')));
    r.Set(Field::DLNumber, QStringLiteral("N"));
    r.Set(Field::TestDate, QStringLiteral("12/01/2026"));
    for (Field f : {Field::PriorDUI, Field::COSupervision, Field::Reckless, Field::SSSuspend, Field::MViolations,
                    Field::Accidents, Field::AlcoholArrests, Field::DrugArrests, Field::TotalArrests, Field::StPriorDUI})
        r.Set(f, QString::number(n % 3));
    r.Set(Field::DateOfPresentArrest, QStringLiteral("11/20/2026"));
    r.Set(Field::BAC, QStringLiteral(".%1").arg(8 + n % 12, 2, 10, QLatin1Char('0')));
    r.Set(Field::StBAC, QStringLiteral("N"));
    // Varied answers: codes valid for every section.
    QString answers;
    for (int item = 1; item <= 140; ++item) answers += QChar(u'1' + (item * 7 + n) % 2);
    r.Set(Field::Answers, answers);
    r.Set(Field::Reserved257, QStringLiteral("0"));
    r.Set(Field::NamesDeleted, QStringLiteral("0"));
    return r;
}

void BM_BatchOf51ComposedFromTheWindow(benchmark::State& bench) {
    QTemporaryDir dir;
    const QDir station(QStringLiteral(QOR_STATION_DIR));
    for (const QString& name : station.entryList({QStringLiteral("*.TXT")}, QDir::Files))
        QFile::copy(station.filePath(name), dir.filePath(name));
    ProgramState state = ProgramState::ForStation(dir.path());
    state.PublisherVariant = QLatin1Char('A');
    for (int n = 1; n <= 51; ++n) state.ClientTable.at(size_t(n)) = Client(n);
    state.RecordCount = 51;
    state.CurrentClient = 1;
    WindowPrompts prompts;
    ComposeOnly jobs;
    for (auto _ : bench) {
        frmPrintSelected w(state, prompts, jobs);
        w.show();
        w.Kit()->MenuChoice(1)->click(); // Select All
        w.Kit()->MenuChoice(0)->click(); // Print Selected
        if (w.LastBatch().composed != 51 || !prompts.AskedSoFar().empty()) {
            bench.SkipWithError("the batch did not compose 51 reports");
            break;
        }
    }
}
BENCHMARK(BM_BatchOf51ComposedFromTheWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
