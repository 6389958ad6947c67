// qortool sheet blank|read as an office uses them: the printed sheet, read back, and filled
// sheets read from image files, against a temporary copy of the station's bank.
#include "ScanTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {
// Each Tool owns a temporary station folder holding a copy of the station's qor2.db, so every run
// of the tool reads and writes that copy and not the station's own bank. QTemporaryDir removes the
// folder when the Tool is destroyed.
struct Tool {
    QTemporaryDir dir;
    Tool() { QFile::copy(QDir(StationDir()).filePath("qor2.db"), dir.filePath("qor2.db")); }
    struct Result { int code; QByteArray out, err; };
    // Every call is prefixed with "sheet" and ends with "--station <temporary folder>", so callers
    // pass only the subcommand and its arguments. It waits up to 60 seconds, then returns the exit
    // code with stdout and stderr captured separately.
    Result Run(const QStringList& args) {
        QProcess p;
        p.start(QDir(StationDir()).filePath("qortool"), QStringList{"sheet"} + args + QStringList{"--station", dir.path()});
        p.waitForFinished(60000);
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }
};
} // namespace

// "blank" must write a one-page PDF of 612 x 1008 points, which is 8.5 x 14 inches at 72 points
// per inch. "read" on that PDF must then report an empty sheet.
TEST(SheetTool, PrintedBlankSheetIsLegalAndReadsAsUnmarked) {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    // The test is skipped, not failed, when pdftoppm cannot be found.
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    Tool t;
    const QString pdf = t.dir.filePath("blank.pdf");
    const auto blank = t.Run({"blank", "--out", pdf});
    ASSERT_EQ(blank.code, 0) << blank.err.toStdString();
    QProcess info;
    info.start(QStandardPaths::findExecutable("pdfinfo"), {pdf});
    info.waitForFinished();
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression("Pages:\\s+1\\b"))) << text.toStdString();
    EXPECT_TRUE(text.contains("612 x 1008 pts")) << text.toStdString(); // 8.5 x 14 in
    // "Printed" and read back from the PDF itself, also under a name that does not say PDF.
    const QString unnamed = t.dir.filePath("page-0001");
    ASSERT_TRUE(QFile::copy(pdf, unnamed));
    // Both names are read from the same bytes, so the two runs must give identical JSON.
    for (const QString& page : {pdf, unnamed}) {
        SCOPED_TRACE(page.toStdString());
        const auto read = t.Run({"read", page});
        ASSERT_EQ(read.code, 0) << read.err.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(read.out).object();
        // An unmarked sheet gives the all-N SSN and 140 answer digits that are all '0', with zero
        // skew and no doubtful items.
        EXPECT_EQ(o["SSN"].toString(), "NNN-NN-NNNN");
        EXPECT_EQ(o["Answers"].toString(), QString(140, '0'));
        EXPECT_EQ(o["Anchor"].toArray(), (QJsonArray{28, 40}));
        EXPECT_EQ(o["Skew"].toDouble(), 0.0);
        EXPECT_TRUE(o["Doubtful"].toArray().isEmpty());
    }
}

// A synthetic filled page, rotated 1.2 degrees and rendered at 300 dpi, must read back as the
// values marked on it. The extra faint mark on item 3 must not change the answers but must list
// item 3 as doubtful.
TEST(SheetTool, ReadsAFilledSheetFromAnImageFile) {
    Tool t;
    SyntheticSheetSpec spec;
    SheetValues v = SampleValues();
    v.counts = QStringLiteral("1020304N");
    MarkValues(spec, v);
    spec.marks.push_back({ScanLayout::AnswerFirst + 2, 0, 125}); // item 3: a second, faint mark
    spec.rotation = 1.2;
    spec.dpi = 300;
    const QString png = t.dir.filePath("filled.png");
    ASSERT_TRUE(MakeSyntheticSheet(StationRows(), spec).save(png));
    const auto read = t.Run({"read", png});
    ASSERT_EQ(read.code, 0) << read.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(read.out).object();
    EXPECT_EQ(o["SSN"].toString(), "123-45-6789");
    EXPECT_EQ(o["DOB"].toString(), "03/15/1961");
    EXPECT_EQ(o["BAC"].toString(), ".12");
    EXPECT_EQ(o["ArrestDate"].toString(), "04/15/1909");
    EXPECT_EQ(o["Gender"].toString(), "2");
    EXPECT_EQ(o["Counts"].toArray(), (QJsonArray{"1", "0", "2", "0", "3", "0", "4", "N"}));
    EXPECT_EQ(o["StaffBAC"].toString(), ".09");
    EXPECT_EQ(o["StaffPriorDUI"].toString(), "1");
    EXPECT_EQ(o["Answers"].toString(), v.answers);
    // The measured skew only has to fall within 0.2 of the rotation that was applied.
    EXPECT_NEAR(o["Skew"].toDouble(), 1.2, 0.2);
    EXPECT_EQ(o["Doubtful"].toArray(), (QJsonArray{"Item 3"}));
    // Only the presence of these keys is checked, not their values.
    for (const char* key : {"Age", "Race", "Education", "Marital"}) EXPECT_TRUE(o.contains(key)) << key;
}

// A white page with no Anchor Box must exit with code 1, print nothing on stdout and name the
// missing box on stderr. A missing image, "blank" without "--out" and an unknown subcommand need
// only a nonzero exit.
TEST(SheetTool, SheetWithoutBoxesAndBadInputFail) {
    Tool t;
    QImage white(850, 1400, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QString png = t.dir.filePath("white.png");
    white.save(png);
    const auto read = t.Run({"read", png});
    EXPECT_EQ(read.code, 1);
    EXPECT_TRUE(read.out.isEmpty());
    EXPECT_TRUE(read.err.contains("Anchor Box not found")) << read.err.toStdString();
    EXPECT_NE(t.Run({"read", t.dir.filePath("none.png")}).code, 0);
    EXPECT_NE(t.Run({"blank"}).code, 0);
    EXPECT_NE(t.Run({"colour"}).code, 0);
}
