// The client file loader against arbitrary bytes: it must refuse or load, never crash.
#include "shell/ClientFile.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.path() + "/DATA401.QOR";
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    f.close();
    ProgramState state;
    state.ClientFilePath = path;
    try {
        LoadClientTable(state);
        for (int n = 1; n <= state.RecordCount; ++n)
            for (const FieldSpec& s : RecordLayout()) (void)state.ClientTable[size_t(n)].Trimmed(s.field);
    } catch (const PlatformError&) {
    }
    return 0;
}
