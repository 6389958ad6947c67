/*
 * Tests the readers of the scoring files. ParseScoringTables reads the numeric tables of
 * QOR2B.TXT, ParseReportTexts reads QOR2RPT.TXT, LoadScoringTables finds both in a directory, and
 * ReadParagraph and ReadUpToEnd read END-terminated paragraphs. Good input is compared with known
 * fixture values. Faulty input is judged by the ReportError message, which names the file and, for
 * a bad field, its line. ErrorOf turns a throw into text, while Lines and the with lambda build
 * faulty copies of the fixture by cutting it or changing one line.
 */
#include "ScoringFixture.h"
#include "scoring/ScoringFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Reads a file from the scoring fixture directory by its bare name.
QByteArray Fixture(const char* name) { return ReadBytes(ScoringFixtures() + QLatin1Char('/') + QLatin1String(name)); }

// The message of the ReportError the call throws, or "" when it throws none.
template <typename F>
QString ErrorOf(F&& f) {
    // Only ReportError is caught. Any other exception escapes and fails the test, and an empty
    // string means the call succeeded.
    try {
        f();
    } catch (const ReportError& e) {
        return e.Message();
    }
    return QString();
}

// Takes count lines starting at the 0-based line from, or all the rest when count is -1, and
// rejoins them with newlines. Lines(rpt, 0, 129) keeps the first 129 lines.
QByteArray Lines(const QByteArray& bytes, int from, int count = -1) {
    QList<QByteArray> lines = bytes.split('\n');
    return lines.mid(from, count).join('\n');
}

} // namespace

// Checks values that only come out right if every field of the fixture is read in the layout's
// order.
TEST(ScoringTables, FixtureLoadsInTheLayoutOrder) {
    const ScoringData& d = FixtureData();
    const ScoringTables& t = d.tables;
    EXPECT_EQ(t.SignificantKeys[1], 1);
    EXPECT_EQ(t.SignificantKeys[34], 93);
    EXPECT_EQ(t.KeyString[1][0], QString(84, QLatin1Char('0'))); // a key string keeps its leading zeros
    EXPECT_EQ(t.KeyString[1][1].mid(50, 11), QStringLiteral("22222222223"));
    EXPECT_EQ(t.KeyString[2][4], QString(34, QLatin1Char('3')));
    EXPECT_EQ(t.KeyString[3][1], QString(22, QLatin1Char('3')));
    // Percentile of raw r = 4r + (sex - 1) + 2 (group - 1).
    EXPECT_EQ(t.PercentileTable[3][2][2].size(), 24u);
    // Entries start at raw score 1, so index 4 is raw 5. For scale 3, sex 2 and group 2 that gives
    // 4×5 + 1 + 2 = 23.
    EXPECT_EQ(t.PercentileTable[3][2][2][4], 4 * 5 + 1 + 2);
    EXPECT_EQ(t.StressPercentile[3][2].size(), 3u);
    EXPECT_EQ(t.StressPercentile[2][1][3], 80 + 2);
    EXPECT_EQ(t.StressThreshold[2][3].back(), 200);
    EXPECT_EQ(t.ScaleItems[6].front(), 41);
    EXPECT_TRUE(t.ScaleItems[5].empty());
    EXPECT_EQ(t.FloorItems[1], 51);
    EXPECT_EQ(t.FloorItems[43], 34);
    EXPECT_EQ(t.ItemFloor[4][11], 82);
    EXPECT_EQ(t.TruthCorrection[5][9], 5);
    const ReportTexts& x = d.texts;
    EXPECT_EQ(x.GenderNames[0], QStringLiteral("N/A"));
    EXPECT_EQ(x.GenderNames[2], QStringLiteral("FEMALE"));
    EXPECT_EQ(x.RaceNames[9], QStringLiteral("Other"));
    EXPECT_EQ(x.ScaleNames[5], QStringLiteral("STRESS COPING"));
    EXPECT_EQ(x.RangeLabels[4], QStringLiteral("MAXIMUM"));
    EXPECT_EQ(x.SignificantLines[34], QStringLiteral(" 93. Significant item 93"));
    EXPECT_EQ(x.SectionThreeLines[88], QStringLiteral("140. Choice 4 of item 140"));
}

TEST(ScoringTables, FieldReadsFollowTheTextRules) {
    // Quotes, blanks, CR LF and CR line ends, a comma ending a line, Windows-1252 text.
    QByteArray rpt = "\"M\" ,  \"F\"trailing\r\n\"A\",\"B\",\"C\"\r1,2,3,4,5,6,7,8,9,\n"
                     "E1,E2,E3,E4,E5\nS\xe9par\xe9,M2,M3,M4,M5\nT,A,D,G,S\nL,M,P,X\nl,m,p,x,extra\n";
    for (int j = 1; j <= 122; ++j) rpt += "line " + QByteArray::number(j) + "\n";
    const ReportTexts t = ParseReportTexts(rpt, QStringLiteral("QOR2RPT.TXT"));
    EXPECT_EQ(t.GenderNames[1], QStringLiteral("M"));
    EXPECT_EQ(t.GenderNames[2], QStringLiteral("F"));
    EXPECT_EQ(t.RaceNames[9], QStringLiteral("9"));
    EXPECT_EQ(t.EducationNames[1], QStringLiteral("E1"));
    EXPECT_EQ(t.MaritalNames[1], QString::fromUtf8("Séparé"));
    EXPECT_EQ(t.RangeLabels[4], QStringLiteral("x"));
    // The line read after a field read that stopped mid-line takes the next whole line.
    EXPECT_EQ(t.SignificantLines[1], QStringLiteral("line 1"));
    EXPECT_EQ(t.SectionThreeLines[88], QStringLiteral("line 122"));
}

TEST(ScoringTables, FaultsAreRefusedNamingFileAndLine) {
    const QByteArray b = Fixture("QOR2B.TXT");
    const QString name = QStringLiteral("QOR2B.TXT");
    auto parse = [&name](const QByteArray& bytes) { return ErrorOf([&] { ParseScoringTables(bytes, name); }); };
    // The untouched fixture must parse with no error, so each failure below comes from the one
    // change it makes.
    EXPECT_TRUE(parse(b).isEmpty());

    // Cut anywhere, the file is too short, never read past its end.
    for (int keep : {0, 1, 2, 4, 17, 20, 40, 60, 66, 69, 70, 72})
        EXPECT_TRUE(parse(Lines(b, 0, keep)).contains(QStringLiteral("QOR2B.TXT is too short"))) << keep;

    QList<QByteArray> lines = b.split('\n');
    auto with = [&lines](int line, const QByteArray& text) {
        QList<QByteArray> changed = lines;
        changed[line] = text;
        return changed.join('\n');
    };
    // Line 18 holds the first norm table: 24 entries declared.
    QByteArray tooLong = "79";
    for (int k = 0; k < 79; ++k) tooLong += ",1";
    EXPECT_EQ(parse(with(17, tooLong)),
              QStringLiteral("QOR2B.TXT, line 18: the length of the male norms of scale 1, norm group 1 declares 79 "
                             "entries; the table holds at most 78."));
    // The third entry "x" is not a number, and the message names it as raw score 3.
    EXPECT_TRUE(parse(with(17, "24,1,2,x")).startsWith(QStringLiteral("QOR2B.TXT, line 18: the percentile of raw score 3")));
    // A declared length of 2 with a second entry of 100 is refused because percentiles run from 0
    // to 99.
    EXPECT_TRUE(parse(with(17, "2,5,100")).contains(QStringLiteral("is 100; it must be from 0 to 99")));
    EXPECT_TRUE(parse(with(1, "0,2,3")).contains(QStringLiteral("line 2: significant item 1 is 0")));
    // A key string holds one digit per item, so a 4-digit string is refused.
    EXPECT_TRUE(parse(with(3, "\"0123\"")).contains(QStringLiteral("must be 84 digits")));
    EXPECT_TRUE(parse(with(3, "")).contains(QStringLiteral("line 4: the key string of section 1, answer 0")));
    // Stress Coping bounds: 55 percentiles, 56 thresholds; item lists: 31.
    QByteArray stress = "56";
    for (int k = 0; k < 56; ++k) stress += ",1";
    EXPECT_TRUE(parse(with(43, stress)).contains(QStringLiteral("at most 55")));
    QByteArray list = "32";
    for (int k = 0; k < 32; ++k) list += ",1";
    EXPECT_TRUE(parse(with(57, list)).contains(QStringLiteral("item list 1 declares 32 entries")));
    // A negative length reads no entries: the table is empty and the next field follows.
    QList<QByteArray> negative = lines;
    negative[17] = "-3";
    const ScoringTables t = ParseScoringTables(negative.join('\n'), name);
    EXPECT_TRUE(t.PercentileTable[1][1][1].empty());
}

// The message names the last line present and the field that should follow it.
TEST(ScoringTables, ReportTextFileTooShort) {
    const QByteArray rpt = Fixture("QOR2RPT.TXT");
    EXPECT_EQ(ErrorOf([&] { ParseReportTexts(Lines(rpt, 0, 129), QStringLiteral("QOR2RPT.TXT")); }),
              QStringLiteral("QOR2RPT.TXT is too short: it ends after line 129, where the answer line of item 140, "
                             "choice 4 should follow."));
}

// Only QOR2RPT.TXT is copied, so the load must stop at QOR2B.TXT and name its full path.
TEST(ScoringTables, MissingFileIsNamed) {
    QTemporaryDir dir;
    QFile::copy(ScoringFixtures() + QStringLiteral("/QOR2RPT.TXT"), dir.filePath(QStringLiteral("QOR2RPT.TXT")));
    EXPECT_EQ(ErrorOf([&] { LoadScoringTables(dir.path()); }), dir.filePath(QStringLiteral("QOR2B.TXT")) + QStringLiteral(" is missing."));
}

// A heading matches only a whole line with the same case. "MEDIUM" and "MEDIUM-LOW " with a
// trailing blank are passed over. The lines up to END come back without their CR, and a blank line
// stays as an empty string.
TEST(Paragraphs, HeadingMatchesWholeLineUpToEnd) {
    const QByteArray file = "MEDIUM\r\nwrong one\r\nEND\r\nMEDIUM-LOW \r\nEND\r\nMEDIUM-LOW\r\nfirst\r\n\r\nlast\r\nEND\r\n";
    EXPECT_EQ(ReadParagraph(file, QStringLiteral("MEDIUM-LOW"), QStringLiteral("F")),
              (QStringList{QStringLiteral("first"), QString(), QStringLiteral("last")}));
    EXPECT_EQ(ErrorOf([&] { ReadParagraph(file, QStringLiteral("medium"), QStringLiteral("QORVDAL.TXT")); }),
              QStringLiteral("QORVDAL.TXT has no paragraph headed \"medium\"."));
    EXPECT_EQ(ErrorOf([&] { ReadParagraph("LOW\nno end", QStringLiteral("LOW"), QStringLiteral("QORCAL.TXT")); }),
              QStringLiteral("QORCAL.TXT: the paragraph \"LOW\" has no line \"END\" after it."));
    // Returns the lines before the first END; a text with no END line is an error.
    EXPECT_EQ(ReadUpToEnd("a\nEND\nb\n", QStringLiteral("INVAL.TXT")), QStringList{QStringLiteral("a")});
    EXPECT_FALSE(ErrorOf([] { ReadUpToEnd("a\nb", QStringLiteral("INVAL.TXT")); }).isEmpty());
}
