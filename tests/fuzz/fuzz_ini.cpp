// The settings reader and writer against arbitrary settings files.
#include "shell/IniFile.h"
#include "shell/PlatformError.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.path() + "/qortest.ini";
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    f.close();
    (void)IniFile::GetProfileString(path, "Settings", "NumLock", "True", 10);
    try {
        IniFile::WriteProfileString(path, "Path", "FilePath", "/media/disk");
    } catch (const PlatformError&) {
    }
    // Whether or not the write threw, the value must read back exactly. Otherwise the trap makes
    // the fuzzer keep this input.
    if (IniFile::ReadValue(path, "Path", "FilePath") != QStringLiteral("/media/disk")) __builtin_trap();
    return 0;
}
