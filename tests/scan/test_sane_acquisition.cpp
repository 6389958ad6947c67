// Acquisition through the real libsane: the pnm backend "scans" a generated sheet, the test
// backend checks the frame and reports a cancelled scan.
#include "SaneTestConfig.h"
#include "ScanTestSupport.h"
#include "scan/MarkImage.h"
#include "scan/ScannerSource.h"
#include "scan/SheetReader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Prepares the SANE configuration the pnm and test backends read. libsane reads it once per
// process, so it is called before any device is opened or used here.
void Config() { EnsureSaneConfig(); }

// Builds one filled sheet, drawn slightly rotated and noisy so its pixels are not trivial, and
// saves it as a PPM for the pnm backend to return. dir is declared first so it exists before path
// is built from it.
struct SheetFile {
    QTemporaryDir dir;
    QString path;
    QImage sheet;
    SheetFile() {
        SyntheticSheetSpec spec;
        MarkValues(spec, SampleValues());
        spec.rotation = -0.8;
        spec.noise = 12;
        // Converted to RGB888 so the kept copy has the same 8-bit RGB pixels as the PPM and can be
        // compared to the scanned frame with ==.
        sheet = MakeSyntheticSheet(StationRows(), spec).convertToFormat(QImage::Format_RGB888);
        path = dir.filePath(QStringLiteral("page.ppm"));
        sheet.save(path, "PPM");
    }
};

// Acquires synchronously from the pnm device reading file. The extra options are appended after
// the filename option, so each call can switch on one backend behaviour.
ScannerSource::Acquisition ScanPnm(const QString& file, std::vector<std::pair<QString, QString>> extra = {}) {
    Config();
    SaneSettings settings{QStringLiteral("pnm:0"), {{QStringLiteral("filename"), file}}};
    for (auto& e : extra) settings.options.push_back(e);
    return MakeSaneScanner(settings)->Acquire();
}
} // namespace

// Runs the acquisition through AcquireInWorker with a wait callback, then reads the delivered
// frame with the same preparation and reader a real scan uses.
TEST(SaneAcquisition, PnmDeviceDeliversTheSheetPixelForPixelAndItReads) {
    SheetFile file;
    int waits = 0;
    auto scanner = MakeSaneScanner({QStringLiteral("pnm:0"), {{QStringLiteral("filename"), file.path}}});
    Config();
    const auto got = AcquireInWorker(*scanner, [&] { ++waits; });
    ASSERT_EQ(got.errorNumber, 0) << got.detail.toStdString();
    // 850 x 1400 is legal size (8.5 by 14 inches) at 100 dpi. The size must match before the pixel
    // comparison below can pass.
    ASSERT_EQ(got.image.size(), QSize(850, 1400));
    EXPECT_EQ(got.image.convertToFormat(QImage::Format_RGB888), file.sheet);
    auto rows = StationRows();
    const SheetReading s = ReadSheet(MarkImage::Prepare(got.image), rows, {}, QDate(2026, 1, 1));
    EXPECT_EQ(s.SSN, "123-45-6789");
    EXPECT_EQ(s.Answers, SampleValues().answers);
}

TEST(SaneAcquisition, ThreePassAndHandScannerPagesAreAssembled) {
    SheetFile file;
    // Each option changes how the pnm backend hands over the page, as separate passes or as a
    // hand-scanner page. The assembled image must still equal the saved sheet.
    for (const char* option : {"three-pass", "hand-scanner"}) {
        SCOPED_TRACE(option);
        const auto got = ScanPnm(file.path, {{QLatin1String(option), QStringLiteral("yes")}});
        ASSERT_EQ(got.errorNumber, 0) << got.detail.toStdString();
        EXPECT_EQ(got.image.convertToFormat(QImage::Format_RGB888), file.sheet);
    }
}

TEST(SaneAcquisition, DeviceStatusesBecomeTheImagingErrorNumbers) {
    SheetFile file;
    // Each device status option must map to its expected error number and leave the image null.
    // Only the out-of-memory status has a number of its own here.
    struct Case { const char* option; int number; } cases[] = {
        {"status-jammed", 20084}, {"status-nodocs", 20084}, {"status-coveropen", 20084},
        {"status-ioerror", 20084}, {"status-nomem", 20081}, {"status-accessdenied", 20084}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const auto got = ScanPnm(file.path, {{QLatin1String(c.option), QStringLiteral("yes")}});
        EXPECT_EQ(got.errorNumber, c.number);
        EXPECT_TRUE(got.image.isNull());
    }
    // A missing file is the backend refusing its parameters.
    EXPECT_EQ(ScanPnm(file.dir.filePath(QStringLiteral("none.ppm"))).errorNumber, 20087);
}

TEST(SaneAcquisition, CancelReportedByTheDeviceIs20080) {
    Config();
    auto scanner = MakeSaneScanner({QStringLiteral("test:0"),
                                    {{QStringLiteral("read-return-value"), QStringLiteral("SANE_STATUS_CANCELLED")}}});
    const auto got = scanner->Acquire();
    EXPECT_EQ(got.errorNumber, 20080);
    // TwainErrorMessage joins "Error '", the number, ", ", the table text and a final full stop.
    EXPECT_EQ(TwainErrorMessage(got.errorNumber), "Error '20080, Twain Canceled by user or unknown causes.");
}

TEST(SaneAcquisition, ColourLegalFrameAtOneHundredDpi) {
    Config();
    // With no options the test backend gives its default frame. The check pins both the size and
    // the RGB888 format the readers get.
    const auto got = MakeSaneScanner({QStringLiteral("test:0"), {}})->Acquire();
    ASSERT_EQ(got.errorNumber, 0) << got.detail.toStdString();
    EXPECT_EQ(got.image.size(), QSize(850, 1400));
    EXPECT_EQ(got.image.format(), QImage::Format_RGB888);
}

TEST(SaneAcquisition, CheckAndMissingDevices) {
    Config();
    // Without settings the default device is ready. A pnm device number that does not exist is
    // NoSource to Check and 20082 to Acquire.
    EXPECT_EQ(MakeSaneScanner()->Check().availability, ScannerSource::Availability::Ready);
    EXPECT_EQ(MakeSaneScanner({QStringLiteral("pnm:7"), {}})->Check().availability,
              ScannerSource::Availability::NoSource);
    EXPECT_EQ(MakeSaneScanner({QStringLiteral("pnm:7"), {}})->Acquire().errorNumber, 20082);
}

// Several numbers share one text (20030 and 20062), and numbers absent from the table give an
// empty text. The message is still built around it, so 20016 gives "Error '20016, .".
TEST(ImagingErrors, TableTexts) {
    EXPECT_EQ(ImagingErrorText(20000), "General failure");
    EXPECT_EQ(ImagingErrorText(20003), "Not enough memory available");
    EXPECT_EQ(ImagingErrorText(20030), "Internal Error - Call LEAD");
    EXPECT_EQ(ImagingErrorText(20062), "Internal Error - Call LEAD");
    EXPECT_EQ(ImagingErrorText(20076), "Premature end-of-line code");
    EXPECT_EQ(ImagingErrorText(20016), "");
    EXPECT_EQ(ImagingErrorText(20091), "");
    EXPECT_EQ(TwainErrorMessage(20016), "Error '20016, .");
}
