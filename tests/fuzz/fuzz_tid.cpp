// The disk identification file against arbitrary bytes.
#include "shell/DataDisk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DiskIdentity id =
        ParseDiskIdentity(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    (void)(id.marker == QLatin1String(kDiskMarker));
    return 0;
}
