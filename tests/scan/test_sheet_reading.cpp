// Preparation, registration and mark reading on synthetic filled sheets drawn from the
// station's own ScanItem rows.
#include "ScanTestSupport.h"
#include "scan/AnswerSheet.h"
#include "scan/MarkImage.h"
#include "scan/SheetReader.h"
#include "scan/SheetScan.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A fixed reading date, so ages derived from marked birth dates do not change from run to run.
const QDate kToday(2026, 6, 1);

// Prepares the scan into a mark image and reads it against rows. rows can be altered to give the
// reader faulty layout data while the sheet is drawn from the originals.
SheetReading Read(const QImage& scan, std::vector<ScanItemRow> rows = StationRows()) {
    return ReadSheet(MarkImage::Prepare(scan), rows, {}, kToday);
}

SheetReading ReadSpec(const SyntheticSheetSpec& spec) {
    const auto rows = StationRows();
    return Read(MakeSyntheticSheet(rows, spec));
}

// Sample values marked at darkness k, 200 by default, which the confidence test treats as a firm
// mark.
SyntheticSheetSpec Filled(int k = 200) {
    SyntheticSheetSpec spec;
    MarkValues(spec, SampleValues(), k);
    return spec;
}

// Checks every sample field as read. The count string 10203040 is split into eight one-digit
// counts, and no field may be doubtful.
void ExpectSampleValues(const SheetReading& s) {
    ASSERT_EQ(s.outcome, SheetReading::Outcome::Read) << s.ErrorMessage().toStdString();
    EXPECT_EQ(s.SSN, "123-45-6789");
    EXPECT_EQ(s.DOB, "03/15/1961");
    EXPECT_EQ(s.Age, "65");
    EXPECT_EQ(s.BAC, ".12");
    EXPECT_EQ(s.ArrestDate, "04/15/1909");
    EXPECT_EQ(s.Gender, "2");
    EXPECT_EQ(s.Race, "7");
    EXPECT_EQ(s.Education, "3");
    EXPECT_EQ(s.Marital, "5");
    const std::array<QString, 8> counts{"1", "0", "2", "0", "3", "0", "4", "0"};
    EXPECT_EQ(s.Counts, counts);
    EXPECT_EQ(s.StaffBAC, ".09");
    EXPECT_EQ(s.StaffPriorDUI, "1");
    EXPECT_EQ(s.Answers, SampleValues().answers);
    EXPECT_TRUE(s.Doubtful().isEmpty()) << s.Doubtful().join(QLatin1Char(',')).toStdString();
}
} // namespace

// PolarToXY rounds half to even: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2. r 10 at 45 degrees
// is about 7.07 on each axis, so 7 and 7. At 180 degrees the tiny y left by the trigonometry
// rounds to 0.
TEST(ScanGeometry, PolarConversionsRoundHalvesToEvenWithoutQuadrantCorrection) {
    struct Case { float r, theta; int x, y; } cases[] = {
        {2.5f, 0, 2, 0}, {3.5f, 0, 4, 0}, {2.5f, 90, 0, 2}, {-2.5f, 0, -2, 0}, {10, 45, 7, 7}, {100, 180, -100, 0}};
    for (const auto& c : cases) {
        ScanPoint p;
        p.r = c.r;
        p.theta = c.theta;
        PolarToXY(p);
        EXPECT_EQ(p.x, c.x) << c.r << " " << c.theta;
        EXPECT_EQ(p.y, c.y) << c.r << " " << c.theta;
    }
    ScanPoint q;
    q.x = 0; q.y = 5;
    XYToPolar(q);
    EXPECT_FLOAT_EQ(q.theta, 90);
    q.x = -10; q.y = 10; // left of the origin: the angle is not turned into the other quadrant
    XYToPolar(q);
    // The arctangent of 10 / -10 gives -45, and r is √200, about 14.1421.
    EXPECT_NEAR(q.theta, -45, 1e-4);
    EXPECT_NEAR(q.r, 14.1421, 1e-3);
    ScanPoint huge;
    huge.r = 1e9f;
    // The conversion throws for an r this large.
    EXPECT_THROW(PolarToXY(huge), std::overflow_error);
}

// The darkness K of a pixel is 255 minus its brightest channel: (215, 215, 215) gives 40 and (90,
// 40, 200) gives 55. Ink starts at K 118, and the printed bubble colour maps to level 0.
TEST(MarkPreparation, KPlaneContrastAndThreshold) {
    QImage img(6, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 255, 255));                   // paper
    img.setPixel(1, 0, AnswerSheet::DropoutColor().rgb());      // printed bubble: vanishes
    img.setPixel(2, 0, qRgb(215, 215, 215));                   // erasure smear K = 40
    img.setPixel(3, 0, qRgb(255 - 117, 255 - 117, 255 - 117)); // last white K
    img.setPixel(4, 0, qRgb(255 - 118, 255 - 118, 255 - 118)); // first ink K
    img.setPixel(5, 0, qRgb(90, 40, 200));                     // K = 55: coloured, not dark
    const MarkImage m = MarkImage::Prepare(img);
    const bool ink[] = {false, false, false, false, true, false};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(m.Ink(x, 0), ink[x]) << x;
    EXPECT_EQ(m.Level(1, 0), 0);
    EXPECT_TRUE(m.Ink(-1, 0));
    EXPECT_TRUE(m.Ink(6, 0)); // outside the image counts as ink
    // StretchLevel leaves 0 and 128 unchanged and maps 160 to full 255.
    EXPECT_EQ(MarkImage::StretchLevel(0), 0);
    EXPECT_EQ(MarkImage::StretchLevel(128), 128);
    EXPECT_EQ(MarkImage::StretchLevel(160), 255);
}

TEST(MarkPreparation, BoxTestsCountInkAsSpecified) {
    // 8: 8 x 8 square, present from 20 ink pixels; 14: 15 x 15 square, present from 10.
    struct Case { int n, inkPixels; bool present; } cases[] = {{8, 19, false}, {8, 20, true}, {14, 9, false}, {14, 10, true}};
    for (const auto& c : cases) {
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        const int side = c.n == 8 ? 8 : 15;
        // Ink fills the square row by row from its corner at (10, 10). For example, 19 pixels in
        // the 8-wide square are two full rows plus three.
        for (int i = 0; i < c.inkPixels; ++i) img.setPixel(10 + i % side, 10 + i / side, qRgb(0, 0, 0));
        img.setPixel(10 + side, 10, qRgb(0, 0, 0)); // just outside the square: not counted
        BoxInk ink;
        EXPECT_EQ(BoxAt(MarkImage::Prepare(img), 10, 10, c.n, &ink), c.present) << c.n << " " << c.inkPixels;
        // The count covers only the square, so the stray pixel at x = 10 + side leaves it equal to
        // inkPixels.
        EXPECT_EQ(ink.ink, c.inkPixels);
    }
}

TEST(SheetReading, ReadsEveryFieldOfAFilledSheet) {
    const SheetReading s = ReadSpec(Filled());
    ExpectSampleValues(s);
    // An unrotated synthetic sheet puts the anchor exactly at its layout position with zero skew.
    EXPECT_EQ(s.anchor, QPoint(ScanLayout::AnchorX, ScanLayout::AnchorY));
    EXPECT_FLOAT_EQ(s.skew, 0);
}

TEST(SheetReading, BlankSheetGivesTheUnmarkedValues) {
    // Unmarked digit columns read as N, and unmarked choices and answers as 0. Fixed parts, such
    // as the 19 of the year and the dot of BAC, stay in place.
    const SheetReading s = ReadSpec(SyntheticSheetSpec{});
    ASSERT_EQ(s.outcome, SheetReading::Outcome::Read);
    EXPECT_EQ(s.SSN, "NNN-NN-NNNN");
    EXPECT_EQ(s.DOB, "NN/NN/19NN");
    EXPECT_EQ(s.Age, "N");
    EXPECT_EQ(s.BAC, ".NN");
    EXPECT_EQ(s.Gender, "0");
    EXPECT_EQ(s.Counts[0], "N");
    EXPECT_EQ(s.Answers, QString(140, QLatin1Char('0')));
    EXPECT_TRUE(s.Doubtful().isEmpty());
}

// Registration: what a scanner does to a sheet must not change what is read.
TEST(SheetRegistration, ToleratesBorderRotationResamplingAndNoise) {
    // Each case changes how the sheet is drawn: resolution, width of a dark edge, rotation in
    // degrees and noise. Every field must still read as marked, and the measured skew must be
    // within 0.2 of the rotation.
    struct Case { const char* what; int dpi; double rotation; int border; int noise; } cases[] = {
        {"300 dpi downsampled", 300, 0, 0, 0},
        {"dark border at the corner", 100, 0, 4, 0},
        {"rotated +2", 100, 2.0, 0, 0},
        {"rotated -2", 100, -2.0, 0, 0},
        {"rotated -1.3, 300 dpi, border, noise", 300, -1.3, 3, 25},
        {"rotated +2, noise", 100, 2.0, 0, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SyntheticSheetSpec spec = Filled();
        spec.dpi = c.dpi;
        spec.rotation = c.rotation;
        spec.darkBorder = c.border;
        spec.noise = c.noise;
        const SheetReading s = ReadSpec(spec);
        ExpectSampleValues(s);
        EXPECT_NEAR(s.skew, c.rotation, 0.2);
    }
}

TEST(SheetRegistration, MissingBoxesEndTheReadingWithTheirMessages) {
    SyntheticSheetSpec spec = Filled();
    spec.omitReferenceBox = true;
    const SheetReading noRef = ReadSpec(spec);
    EXPECT_EQ(noRef.outcome, SheetReading::Outcome::NoReference);
    EXPECT_EQ(noRef.ErrorMessage(), "Reference Box not found\rAborting scan.");

    const SheetReading noImage = Read(QImage());
    EXPECT_EQ(noImage.outcome, SheetReading::Outcome::NoAnchor);
    EXPECT_EQ(noImage.ErrorMessage(), "Anchor Box not found\rAborting scan.");

    QImage white(850, 1400, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(Read(white).outcome, SheetReading::Outcome::NoAnchor);
}

TEST(SheetRegistration, BorderInkBeforeTheFirstWhitePixelIsPassedOver) {
    // A border as deep as the search rows would hide the anchor; one of a few rows does not.
    SyntheticSheetSpec spec = Filled();
    spec.darkBorder = 30;
    const SheetReading s = ReadSpec(spec);
    ASSERT_EQ(s.outcome, SheetReading::Outcome::Read);
    // The anchor is still found exactly at its layout position.
    EXPECT_EQ(s.anchor, QPoint(ScanLayout::AnchorX, ScanLayout::AnchorY));
}

TEST(SheetReading, DigitColumnTakesTheDarkerMarkAndTheLowerOnATie) {
    SyntheticSheetSpec spec;
    spec.marks = {{1, 3, 150}, {1, 7, 240}, // SSN column 1: 7 is darker
                  {2, 2, 220}, {2, 6, 220}, // column 2: equal, the lower digit wins
                  {3, 5, 220}};
    const SheetReading s = ReadSpec(spec);
    // Mark row ids count from 1 while rows counts from 0, so row 1 is rows[0]. The two columns
    // with more than one mark are Several and make SSN doubtful, and the single-mark column is
    // Clear.
    EXPECT_EQ(s.SSN.left(3), "725");
    EXPECT_EQ(s.rows[0].confidence, MarkConfidence::Several);
    EXPECT_EQ(s.rows[1].confidence, MarkConfidence::Several);
    EXPECT_EQ(s.rows[2].confidence, MarkConfidence::Clear);
    EXPECT_TRUE(s.Doubtful().contains("SSN"));
}

TEST(SheetReading, BacRuleAndDatesWithNineteen) {
    SyntheticSheetSpec spec;
    SheetValues v;
    v.bac = QStringLiteral("N08");       // lead unmarked: .08
    v.staffBac = QStringLiteral("015");  // lead marked: the lead digit alone
    v.dob = QStringLiteral("1N0261");    // an unmarked column stays "N"; no valid date, no age
    v.arrest = QStringLiteral("120109");
    MarkValues(spec, v);
    const SheetReading s = ReadSpec(spec);
    // Only the marked-lead staff BAC is doubtful, not the usual unmarked-lead one. Both dates get
    // 19 before their two year digits.
    EXPECT_EQ(s.BAC, ".08");
    EXPECT_EQ(s.StaffBAC, "0");
    EXPECT_TRUE(s.Doubtful().contains("StaffBAC"));
    EXPECT_FALSE(s.Doubtful().contains("BAC"));
    EXPECT_EQ(s.DOB, "1N/02/1961");
    EXPECT_EQ(s.Age, "N");
    EXPECT_EQ(s.ArrestDate, "12/01/1909");
}

// Darkness decides confidence: 128 is taken but Faint, 110 is not taken yet still Faint, 150 and
// 200 are Clear. Each answer is the bubble number plus one, or 0, so bubbles 0, none, 0, none,
// none, 1 give 101002. Here only the two Faint items are doubtful.
TEST(SheetReading, ConfidenceOfFaintErasedAndStrayMarks) {
    const auto rows = StationRows();
    SyntheticSheetSpec spec;
    spec.marks = {{41, 0, 128},   // item 1: a faint mark, taken but doubtful
                  {42, 1, 110},   // item 2: too light to count, but not blank
                  {43, 0, 200},   // item 3: firm mark beside an erased one
                  {46, 1, 150}};  // item 6: an ordinary pencil mark, not dark but firm
    spec.erasures = {{43, 1, 35}, {44, 0, 35}}; // item 4: only an erasure
    // Row ids count from 1, with item 1 at row 41, while rows is indexed from 0, so row 45 is
    // rows[44]. The dot sits 6 pixels into the bubble.
    const QPoint dot = AnswerSheet::BubbleCorner(rows[44], 45, 1) + QPoint(6, 6);
    spec.strayDots = {dot};                     // item 5: a stray dot in a bubble
    const SheetReading s = ReadSpec(spec);
    EXPECT_EQ(s.Answers.left(6), "101002");
    EXPECT_EQ(s.rows[40].confidence, MarkConfidence::Faint);
    EXPECT_EQ(s.rows[41].confidence, MarkConfidence::Faint);
    EXPECT_EQ(s.rows[42].confidence, MarkConfidence::Clear);
    EXPECT_EQ(s.rows[43].confidence, MarkConfidence::Unmarked);
    EXPECT_EQ(s.rows[44].confidence, MarkConfidence::Unmarked);
    EXPECT_EQ(s.rows[45].confidence, MarkConfidence::Clear);
    EXPECT_EQ(s.DoubtfulItems(), (std::set<int>{1, 2}));
    EXPECT_EQ(s.Doubtful(), QStringList({"Item 1", "Item 2"}));
}

// A row with a fault text or an impossible bubble count is skipped, and its character is left out
// rather than stopping the reading. The SSN loses its second digit, and the answers are 139 long.
TEST(SheetReading, AFailingRowIsSkippedAndReadingGoesOn) {
    auto rows = StationRows();
    // AnswerFirst is the row id of item 1, so as a 0-based index into rows it picks item 11. That
    // is the answer at string position 10, removed from expected below.
    rows[ScanLayout::AnswerFirst + 9].fault = QStringLiteral("Invalid use of Null (r)"); // item 11
    rows[1].DimY = 1 << 20; // SSN column 2: an impossible bubble count
    // The sheet is drawn from unaltered rows, so only the reader sees the altered ones.
    const auto sheetRows = StationRows();
    const QImage scan = MakeSyntheticSheet(sheetRows, Filled());
    const SheetReading s = Read(scan, rows);
    ASSERT_EQ(s.outcome, SheetReading::Outcome::Read);
    EXPECT_EQ(s.SSN, "13-45-6789");
    EXPECT_EQ(s.Answers.size(), 139);
    QString expected = SampleValues().answers;
    expected.remove(10, 1);
    EXPECT_EQ(s.Answers, expected);
    EXPECT_FALSE(s.rows[ScanLayout::AnswerFirst + 9].read);
}

TEST(SheetReading, PositionsAreWrittenIntoScanItemOfTheBank) {
    QTemporaryDir dir;
    const QString bank = dir.filePath(QStringLiteral("qor2.db"));
    ASSERT_TRUE(QFile::copy(QDir(StationDir()).filePath(QStringLiteral("qor2.db")), bank));
    SyntheticSheetSpec spec = Filled();
    spec.rotation = 1.5;
    const auto rows = StationRows();
    // Reads the sheet and writes each row's found position back into the bank copy.
    const SheetReading s = ReadSheetWithBank(MakeSyntheticSheet(rows, spec), bank, kToday);
    ExpectSampleValues(s);
    QuestionBank written(bank);
    const auto after = LoadScanItems(written);
    ASSERT_EQ(after.size(), 180u);
    int moved = 0;
    // Turning each stored polar position by the measured skew and converting must give exactly the
    // stored X and y. Every one of the 180 rows must end off y = 0.
    for (size_t i = 0; i < after.size(); ++i) {
        ScanPoint p;
        p.r = after[i].r;
        p.theta = after[i].theta + s.skew;
        PolarToXY(p);
        EXPECT_EQ(after[i].X, p.x) << i;
        EXPECT_EQ(after[i].y, p.y) << i;
        moved += after[i].y != 0;
    }
    EXPECT_EQ(moved, 180);
}

// Each format is saved, reloaded through LoadSheetImage and must read the same values. A missing
// file gives a null image with an error text, and a file that is not an image gives a null image
// too.
TEST(SheetFiles, ReadsTheCommonImageFormats) {
    const auto rows = StationRows();
    const QImage scan = MakeSyntheticSheet(rows, Filled());
    QTemporaryDir dir;
    for (const char* format : {"png", "bmp", "ppm", "tiff"}) {
        SCOPED_TRACE(format);
        const QString path = dir.filePath(QStringLiteral("sheet.") + QLatin1String(format));
        ASSERT_TRUE(scan.save(path, format));
        QString error;
        const QImage loaded = LoadSheetImage(path, &error);
        ASSERT_FALSE(loaded.isNull()) << error.toStdString();
        ExpectSampleValues(Read(loaded, rows));
    }
    QString error;
    EXPECT_TRUE(LoadSheetImage(dir.filePath(QStringLiteral("missing.png")), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    WriteBytes(dir.filePath(QStringLiteral("junk.png")), "not an image");
    EXPECT_TRUE(LoadSheetImage(dir.filePath(QStringLiteral("junk.png")), &error).isNull());
}
