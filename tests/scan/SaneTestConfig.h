#pragma once
// A SANE configuration naming only the pnm and test backends: the one scripts/services.sh
// made (SANE_CONFIG_DIR), or our own when the tests run without the services.
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

inline void EnsureSaneConfig() {
    static QTemporaryDir dir;
    if (!qEnvironmentVariableIsEmpty("SANE_CONFIG_DIR")) return;
    WriteBytes(dir.filePath(QStringLiteral("dll.conf")), "pnm\ntest\n");
    WriteBytes(dir.filePath(QStringLiteral("test.conf")), "geometry_max 400.0\ngeometry_quant 0.0\n");
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(dir.path()));
}
