// A station with SANE but no scanner (libsane reads its configuration folder once per process,
// so this runs as a program of its own).
#include "scan/ScannerSource.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SaneWithoutScanner, NothingToOfferAndAcquireSaysNoDataSource) {
    QTemporaryDir empty;
    WriteBytes(empty.filePath(QStringLiteral("dll.conf")), "");
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(empty.path()));
    const auto probe = MakeScannerSource()->Check();
    EXPECT_EQ(probe.availability, ScannerSource::Availability::NoSource);
    EXPECT_TRUE(probe.message.isEmpty()); // the scan choice is disabled without a message
    EXPECT_EQ(MakeScannerSource()->Acquire().errorNumber, 20082);
}
