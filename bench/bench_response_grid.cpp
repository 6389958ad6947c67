// Typing a paper answer sheet into the response grids through key events, as staff do at
// full speed: each key goes to the focused grid and the window repaints before the next one.
// Figure: time per keystroke (the sheet is 140 keys); the station must stay under 2 ms.
#include "answersheet/frmNewEntry.h"
#include "shell/BankBuilder.h"
#include "shell/ClientFile.h"
#include "shell/DataDisk.h"
#include "shell/ProgramState.h"
#include "shell/WindowPrompts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

struct Station {
    Station() {
        state = ProgramState::ForStation(dir.path());
        BankBuilder::Build(QStringLiteral(QOR_FIXTURES_DIR "/answersheet/bank"),
                           state.QuestionBankPath);
        state.DataDiskPath = dir.path() + "/disk";
        state.ClientFilePath = state.DataDiskPath + "/DATA401.QOR";
        InitDataDisk(state.DataDiskPath, 'A');
        state.StartDiskSerial = ReadDiskSerial(state, prompts);
        state.CurrentClient = 1;
        state.Current().Set(Field::Name, "BENCH CLIENT");
        state.Current().Set(Field::Answers, QString(140, '0'));
    }
    QTemporaryDir dir;
    ProgramState state;
    WindowPrompts prompts;
};

void BM_TypeSheetIntoGrid(benchmark::State& bench) {
    Station station;
    frmNewEntry window(station.state, station.prompts);
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) {
        bench.SkipWithError("the window did not become active");
        return;
    }
    QString keys;
    for (int n = 0; n < 140; ++n)
        keys += QChar('1' + n % 2);
    for (auto _ : bench) {
        for (QChar c : keys) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QCoreApplication::processEvents(); // the repaint each key causes
        }
        bench.PauseTiming();
        window.Sheet()->SelectRow(0, 1); // back to the first row for the next sheet
        window.Grid(0)->setFocus();
        QCoreApplication::processEvents();
        bench.ResumeTiming();
    }
    bench.counters["per_key"] = benchmark::Counter(
        140, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TypeSheetIntoGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
