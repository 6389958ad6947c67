// The question bank builder against arbitrary row sources.
#include "shell/BankBuilder.h"
#include "shell/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    // The static initializer writes the schema only on the first call; later inputs reuse it.
    static bool ready = [] {
        QFile s(dir.path() + "/schema.sql");
        s.open(QIODevice::WriteOnly);
        s.write("CREATE TABLE English (ID INTEGER, TestQuestion TEXT, ANSWER1 TEXT);");
        return true;
    }();
    (void)ready;
    QFile f(dir.path() + "/English.tsv");
    // Truncate makes each input replace the previous row source completely.
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    f.close();
    // A PlatformError counts as a refused input. Any crash or other exception stops the fuzzer.
    try {
        BankBuilder::Build(dir.path(), dir.path() + "/out.db");
    } catch (const PlatformError&) {
    }
    return 0;
}
