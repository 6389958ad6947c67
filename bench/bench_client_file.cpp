// LoadClientTable of 51 records and one PutClientRecord, against a plain std::fstream read and
// write of the same bytes.
#include "shell/ClientFile.h"
#include "shell/DataDisk.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>

namespace {
struct Disk {
    QTemporaryDir dir;
    ProgramState state;
    Disk() {
        InitDataDisk(dir.path(), 'A');
        QFile f(dir.path() + "/DATA401.QOR");
        f.open(QIODevice::WriteOnly);
        ClientRecord r;
        r.Set(Field::Name, "BENCH");
        for (int i = 0; i < 51; ++i) f.write(r.Bytes());
        f.close();
        state.DataDiskPath = dir.path();
        state.ClientFilePath = dir.path() + "/DATA401.QOR";
        LoadClientTable(state);
    }
};

void BM_LoadClientTable(benchmark::State& st) {
    Disk d;
    for (auto _ : st) LoadClientTable(d.state);
}
BENCHMARK(BM_LoadClientTable);

void BM_PlainRead(benchmark::State& st) {
    Disk d;
    const std::string path = d.state.ClientFilePath.toStdString();
    std::vector<char> buffer(51 * 259);
    for (auto _ : st) {
        std::ifstream in(path, std::ios::binary);
        in.read(buffer.data(), std::streamsize(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_PlainRead);

void BM_PutClientRecord(benchmark::State& st) {
    Disk d;
    for (auto _ : st) PutClientRecord(d.state, 26);
}
BENCHMARK(BM_PutClientRecord);

// The same durability as PutClientRecord (the whole file through a temporary file, flushed to
// the medium, renamed), written plainly with std::fstream.
void BM_PlainDurableWrite(benchmark::State& st) {
    Disk d;
    const std::string path = d.state.ClientFilePath.toStdString();
    std::vector<char> buffer(51 * 259, 'x');
    for (auto _ : st) {
        {
            std::ofstream out(path + ".t", std::ios::binary);
            out.write(buffer.data(), std::streamsize(buffer.size()));
        }
        FILE* f = std::fopen((path + ".t").c_str(), "r+");
        fsync(fileno(f));
        std::fclose(f);
        std::rename((path + ".t").c_str(), path.c_str());
    }
}
BENCHMARK(BM_PlainDurableWrite);
} // namespace
