// Preparation + registration + reading of one 850 x 1400 sheet, against merely converting the
// same scan to its K plane (the cheapest full pass over the image).
#include "scan/MarkImage.h"
#include "scan/SheetReader.h"
#include "scan/SyntheticSheet.h"
#include "shell/QuestionBank.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {
// The station bank's scan rows and one synthetic sheet marked with fixed values, tilted and noisy,
// so the timed reading has a real registration to do.
struct Sheet {
    std::vector<ScanItemRow> rows;
    QImage scan;
    Sheet() {
        QuestionBank bank(QStringLiteral(QOR_STATION_DIR "/qor2.db"));
        rows = LoadScanItems(bank);
        SyntheticSheetSpec spec;
        SheetValues v;
        v.ssn = QStringLiteral("123456789");
        v.dob = QStringLiteral("031561");
        v.bac = QStringLiteral("N08");
        v.arrest = QStringLiteral("041509");
        v.gender = v.race = v.education = v.marital = QStringLiteral("1");
        v.counts = QStringLiteral("10203040");
        // Answers alternate "1212…" over 140 items.
        for (int i = 0; i < 140; ++i) v.answers += QLatin1Char(char('1' + i % 2));
        MarkValues(spec, v);
        spec.rotation = 1.0;
        spec.noise = 15;
        // RGB888, so both benchmarks start from the same format.
        scan = MakeSyntheticSheet(rows, spec).convertToFormat(QImage::Format_RGB888); // as SANE delivers
    }
};
// Built on first use and shared, so neither benchmark times the construction.
const Sheet& TheSheet() {
    static Sheet s;
    return s;
}

void BM_KPlaneOnly(benchmark::State& st) {
    const Sheet& s = TheSheet();
    for (auto _ : st) benchmark::DoNotOptimize(KPlane(s.scan));
}
BENCHMARK(BM_KPlaneOnly)->Unit(benchmark::kMillisecond);

void BM_PrepareRegisterRead(benchmark::State& st) {
    const Sheet& s = TheSheet();
    std::vector<ScanItemRow> rows = s.rows;
    for (auto _ : st) {
        const MarkImage image = MarkImage::Prepare(s.scan);
        // A fixed date makes every run read the sheet the same way.
        SheetReading r = ReadSheet(image, rows, {}, QDate(2026, 1, 1));
        // A sheet that is not read would time a failure path, so the run is marked bad.
        if (r.outcome != SheetReading::Outcome::Read) st.SkipWithError("sheet not read");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_PrepareRegisterRead)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    // Set before the QGuiApplication exists, since the platform plugin is chosen when it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // drawing the sheet needs fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
