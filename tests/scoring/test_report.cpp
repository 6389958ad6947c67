// Report composition: single lines checked against the layout, golden reports checked line by
// line by hand, and the report file's replacement.
#include "ScoringFixture.h"
#include "scoring/ReportComposer.h"
#include "scoring/ScoreAndPrint.h"
#include "scoring/ScoringFiles.h"
#include "shell/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A function-local static, so the fixture paragraphs are loaded once and shared by every test in
// the binary.
const ParagraphSource& FixtureParagraphs() {
    static const ParagraphSource source = StationParagraphs(ScoringFixtures());
    return source;
}

// Missing arguments are filled with the fixture tables, the fixture paragraphs and record number
// 7. Options given as {} have a null QChar, so they get publisher variant 'A'. Callers that name a
// variant keep it.
QString Compose(const ScoreResult& r, const ClientRecord& c, ReportOptions options = {},
                const ParagraphSource& paragraphs = FixtureParagraphs(), int recordNumber = 7) {
    if (options.PublisherVariant.isNull()) options.PublisherVariant = QLatin1Char('A');
    return ComposeReport(ReportInput{r, c, recordNumber, FixtureData().tables, FixtureData().texts, paragraphs, options});
}

// split keeps empty parts, so text that ends in '\n' gives an empty last element, and the golden
// line counts include it.
QStringList LinesOf(const QString& text) { return text.split(QLatin1Char('\n')); }

// The whole line must match, so leading spaces and padding count.
bool HasLine(const QString& text, const QString& line) { return LinesOf(text).contains(line); }

QString Spaces(int n) { return QString(n, QLatin1Char(' ')); }
// leftJustified(column - 1) pads to column - 1 characters, so the next text starts at 1-based
// column `column`. For example, Pad("AB", 5) gives "AB  " and the following text begins at column
// 5. Longer text is not cut.
QString Pad(const QString& s, int column) { return s.leftJustified(column - 1); }

// 41 characters. Every profile bar is asterisks followed by the ruler's remaining tail, so each
// bar is 41 wide. For example, 5 gives 3 asterisks plus the last 38 characters of the ruler.
const QString kRuler = QStringLiteral("-...............-...........-.......-...-");

} // namespace

// The cases bracket each band: 0-39 LOW, 40-55 MEDIUM-LOW, 56-69 MEDIUM-HIGH, 70-89 PROBLEM, 90-94
// MAXIMUM-LOW and 95-99 MAXIMUM-HIGH. The scale line uses the coarser label, MEDIUM or MAXIMUM,
// for the split bands.
TEST(Report, ParagraphChosenByRiskRange) {
    const struct { int pct; const char* heading; const char* label; } cases[] = {
        {0, "LOW", "LOW"}, {39, "LOW", "LOW"}, {40, "MEDIUM-LOW", "MEDIUM"}, {55, "MEDIUM-LOW", "MEDIUM"},
        {56, "MEDIUM-HIGH", "MEDIUM"}, {69, "MEDIUM-HIGH", "MEDIUM"}, {70, "PROBLEM", "PROBLEM"},
        {89, "PROBLEM", "PROBLEM"}, {90, "MAXIMUM-LOW", "MAXIMUM"}, {94, "MAXIMUM-LOW", "MAXIMUM"},
        {95, "MAXIMUM-HIGH", "MAXIMUM"}, {99, "MAXIMUM-HIGH", "MAXIMUM"},
    };
    for (const auto& k : cases) {
        // The neutral client is rescored on each pass, so only the overwritten Percentile[3]
        // changes between cases.
        ScoreResult r = Score(NeutralClient());
        r.Percentile[3] = k.pct;
        const QString text = Compose(r, NeutralClient());
        EXPECT_TRUE(HasLine(text, QStringLiteral("        Driving paragraph, %1 range, line 1.").arg(QLatin1String(k.heading))))
            << k.pct;
        // The label is padded so "RISK PERCENTILE:" starts at column 61.
        EXPECT_TRUE(HasLine(text, Pad(QStringLiteral("       DRIVING SCALE: %1 RISK RANGE").arg(QLatin1String(k.label)), 61) +
                                      QStringLiteral("RISK PERCENTILE:%1").arg(k.pct)))
            << k.pct;
    }
}

TEST(Report, ProfileRows) {
    ScoreResult r = Score(NeutralClient());
    // In the rows checked below, index 1 prints as TRUTHFULNESS, 2 as ALCOHOL, 3 as DRIVING and 4
    // as DRUGS. Only index 2 is marked as raised, so only ALCOHOL carries the star.
    r.Percentile = {0, 45, 99, 0, 5, 40};
    r.RaisedByHistory[2] = 1;
    const QString text = Compose(r, NeutralClient());
    // 45: b = 18, so 19 asterisks and the last 22 characters of the ruler.
    EXPECT_TRUE(HasLine(text, Pad(QStringLiteral("       TRUTHFULNESS"), 28) + QStringLiteral(" 45") + Spaces(7) +
                                  QString(19, QLatin1Char('*')) + kRuler.right(22)));
    // A percentile raised by the history is starred; 99 is 40 asterisks and the final "-".
    EXPECT_TRUE(HasLine(text, Pad(QStringLiteral("       ALCOHOL"), 28) + QStringLiteral(" 99*") + Spaces(6) +
                                  QString(40, QLatin1Char('*')) + QStringLiteral("-")));
    // Below 10 the percentile moves one column right; 0 is one asterisk and the ruler's last 40.
    EXPECT_TRUE(HasLine(text, Pad(QStringLiteral("       DRIVING"), 29) + QStringLiteral(" 0") + Spaces(7) +
                                  QStringLiteral("*") + kRuler.right(40)));
    // 5 gives 3 asterisks, which fits the same rule as 45: 5 * 40 / 100 truncates to 2, plus one
    // is 3.
    EXPECT_TRUE(HasLine(text, Pad(QStringLiteral("       DRUGS"), 29) + QStringLiteral(" 5") + Spaces(7) +
                                  QStringLiteral("***") + kRuler.right(38)));
    EXPECT_TRUE(HasLine(text, QStringLiteral("       * Minimum Scale Score")));
    EXPECT_TRUE(HasLine(text, Spaces(37) + QStringLiteral("----------- PERCENTILE SCORES -----------")));
}

// Five omitted driving items make the scale unscored even at percentile 99. The row shows "**"
// with a message, the legend explains "**", and the inaccuracy paragraph replaces the driving
// paragraph. With these options a second-person line about skipped questions also appears.
TEST(Report, ScaleNotScored) {
    ScoreResult r = Score(NeutralClient());
    r.OmittedCount[3] = 5;
    r.Percentile[3] = 99;
    const QString text = Compose(r, NeutralClient(), ReportOptions{false, true, QLatin1Char('A')});
    EXPECT_TRUE(HasLine(text, Pad(QStringLiteral("       DRIVING"), 28) + QStringLiteral(" **") + Spaces(7) +
                                  QStringLiteral("Scale not scored, insufficient answers")));
    EXPECT_TRUE(HasLine(text, Pad(QStringLiteral("       ** Too many omitted items"), 38) + QStringLiteral("0") + Spaces(15) +
                                  QStringLiteral("40") + Spaces(10) + QStringLiteral("70") + Spaces(6) + QStringLiteral("90 100")));
    EXPECT_TRUE(HasLine(text, Pad(QStringLiteral("          to score this scale"), 38) +
                                  QStringLiteral("----------- PERCENTILE SCORES -----------")));
    EXPECT_TRUE(HasLine(text, QStringLiteral("        This scale is  inaccurate and  not scorable  because the  respondent")));
    EXPECT_FALSE(text.contains(QStringLiteral("Driving paragraph")));
    EXPECT_TRUE(HasLine(text, QStringLiteral("       DRIVING: Scale inaccurate because you skipped too many questions.")));
}

// "N", including lower-case "n" on accidents, prints N/A here. The staff "N" for prior DUIs adds
// the staff star. The unset reckless count prints right-aligned as " 0", and staff BAC "R" prints
// "Refused*".
TEST(Report, PriorHistoryValues) {
    ClientRecord c = NeutralClient();
    c.Set(Field::PriorDUI, QStringLiteral("N"));
    c.Set(Field::StPriorDUI, QStringLiteral("N"));
    c.Set(Field::COSupervision, QStringLiteral("N"));
    c.Set(Field::MViolations, QStringLiteral("12"));
    c.Set(Field::Accidents, QStringLiteral("n"));
    c.Set(Field::StBAC, QStringLiteral("R"));
    c.Set(Field::DateOfPresentArrest, QStringLiteral("N"));
    const QString text = Compose(Score(c), c);
    // Each history label is indented 12 spaces, and its value starts at column 66.
    auto row = [](const char* label, const char* value) {
        return Pad(Spaces(12) + QLatin1String(label), 66) + QLatin1String(value);
    };
    EXPECT_TRUE(HasLine(text, row("DUI convictions.....................................", "N/A*")));
    EXPECT_TRUE(HasLine(text, row("Court ordered supervisions for DUI..................", "N/A")));
    EXPECT_TRUE(HasLine(text, row("Reckless driving convictions reduced from DUI.......", " 0")));
    EXPECT_TRUE(HasLine(text, row("Moving violations...................................", "12")));
    EXPECT_TRUE(HasLine(text, row("At fault accidents..................................", "N/A")));
    EXPECT_TRUE(HasLine(text, Pad(QStringLiteral("       Date of this arrest: N/A"), 50) + QStringLiteral("BAC this arrest: Refused*")));
}

// Items from 119 on print in two columns, the second starting at column 44. A code of 0 prints "No
// response given", and 9 prints "Invalid response (9)". In the grid, items up to 84 print codes 1
// and 2 as T and F, and item 2's code 3 prints as 0. Item 85 onward print their code digits in
// groups of ten, for example "FFFF411111" for items 81-90.
TEST(Report, SectionThreeAnswersAndResponses) {
    ClientRecord c = NeutralClient();
    Answer(c, {{119, '2'}, {130, '0'}, {140, '9'}, {1, '1'}, {2, '3'}, {85, '4'}});
    const QString text = Compose(Score(c), c);
    EXPECT_TRUE(HasLine(text, Pad(QStringLiteral("       119. Choice 2 of item 119"), 44) + QStringLiteral("130. No response given")));
    EXPECT_TRUE(HasLine(text, Pad(QStringLiteral("       129. Choice 4 of item 129"), 44) + QStringLiteral("140. Invalid response (9)")));
    EXPECT_TRUE(HasLine(text, QStringLiteral("         1- 50  T0FFFFFFFF  FFFFFFFFFF  FFFFFFFFFF  FFFFFFFFFF  FFFFFFFFFF  ")));
    EXPECT_TRUE(HasLine(text, QStringLiteral("        51-100  FFFFFFFFFF  FFFFFFFFFF  FFFFFFFFFF  FFFF411111  1111111111  ")));
    EXPECT_TRUE(HasLine(text, QStringLiteral("       101-140  1111111111  1111111124  4444444440  4444444449  ")));
}

// Replacing ReportParagraphs[1] with 600 lines pushes the report past ten pages. The header keeps
// only the page number's last digit, so page 10 prints "-0-".
TEST(Report, PageHeaderPrintsTheLastDigit) {
    ScoreResult r = Score(NeutralClient());
    // Any file other than the replaced one is served from the fixture paragraphs, so the rest of
    // the report stays as usual.
    ParagraphSource many = [](const char* file, const QString& heading) {
        if (QLatin1String(file) == QLatin1String(ScoringFiles::ReportParagraphs[1])) {
            QStringList lines;
            for (int k = 1; k <= 600; ++k) lines << QStringLiteral("line %1").arg(k);
            return lines;
        }
        return FixtureParagraphs()(file, heading);
    };
    const QString text = Compose(r, NeutralClient(), {}, many);
    const QString header = Pad(QStringLiteral("       NAME: CLIENT 1"), 41) + QStringLiteral("-%1-") + Spaces(22) +
                           QStringLiteral("QOR-II REPORT");
    EXPECT_TRUE(HasLine(text, header.arg(9)));
    EXPECT_TRUE(HasLine(text, header.arg(0))); // page 10
    EXPECT_TRUE(HasLine(text, header.arg(1)));
    // A page starts once the count reaches 57.
    const QStringList lines = LinesOf(text);
    // indexOf returns the first match, which is page 3's header and not a later page whose number
    // also ends in 3.
    const qsizetype at = lines.indexOf(header.arg(3));
    ASSERT_GT(at, 0);
    // Each page break is a line holding only a form feed, placed directly before the header.
    EXPECT_EQ(lines[at - 1], QStringLiteral("\f"));
    EXPECT_EQ(lines[at - 2], QStringLiteral("        line 51")); // page 2 begins at 6 after its heading
    EXPECT_EQ(lines[at + 1], QStringLiteral("        line 52"));
    const qsizetype next = lines.indexOf(header.arg(4));
    EXPECT_EQ(lines[next - 2], QStringLiteral("        line 106")); // 55 lines: from 2 until 57
}

// Codes with no entry in the name tables (marital 7, gender 4, education 9) print N/A. The test
// date is printed as given, as TODAY'S DATE.
TEST(Report, NamesOutsideTheTablesPrintNA) {
    ClientRecord c = NeutralClient();
    c.Set(Field::Marital, QStringLiteral("7"));
    c.Set(Field::Gender, QStringLiteral("4"));
    c.Set(Field::Education, QStringLiteral("9"));
    c.Set(Field::TestDate, QStringLiteral("12/1/2026"));
    const QString text = Compose(Score(c), c);
    EXPECT_TRUE(HasLine(text, Pad(Pad(QStringLiteral("       NAME: CLIENT 1"), 40) + QStringLiteral("AGE: 40"), 50) +
                                  Spaces(10) + QStringLiteral("MARITAL STATUS: N/A")));
    EXPECT_TRUE(HasLine(text, Pad(Pad(QStringLiteral("       RACE: White"), 40) + QStringLiteral("SEX: N/A"), 55) +
                                  Spaces(1) + QStringLiteral("TODAY'S DATE: 12/1/2026")));
    EXPECT_TRUE(HasLine(text, QStringLiteral("       EDUCATION (HIGHEST GRADE): N/A")));
}

// For each variant, the publisher, notice and rights lines all appear, with the rights line
// indented 32 spaces. The publisher and notice lines fit in 80 columns, and the two variants name
// different publishers.
TEST(Report, FooterNamesThePublisherOfTheDisk) {
    const ScoreResult r = Score(NeutralClient());
    for (QChar variant : {QLatin1Char('A'), QLatin1Char('B')}) {
        const PublisherLines p = FooterLinesFor(variant);
        const QString text = Compose(r, NeutralClient(), ReportOptions{false, false, variant});
        EXPECT_TRUE(HasLine(text, p.publisher));
        EXPECT_TRUE(HasLine(text, p.notice));
        EXPECT_TRUE(HasLine(text, Spaces(32) + p.rights));
        EXPECT_LE(p.publisher.size(), 80);
        EXPECT_LE(p.notice.size(), 80);
        EXPECT_TRUE(p.notice.contains(QStringLiteral("sample norms")));
    }
    EXPECT_NE(FooterLinesFor(QLatin1Char('A')).publisher, FooterLinesFor(QLatin1Char('B')).publisher);
    // The summary notice must leave room for five more characters within 80 columns.
    EXPECT_LE(SummaryNotice().size() + 5, 80);
}

// ---- Golden reports. Each file under tests/fixtures/scoring/golden was read line by line
// against the report layout when it was made. QOR_UPDATE_GOLDEN=1 rewrites them.

namespace {

// The text is taken by value so the publisher lines can be replaced in place. With
// QOR_UPDATE_GOLDEN=1 the file is rewritten before the comparison, so an update run also passes.
// Lines are compared first, stopping at the first difference with a 1-based line number. Then the
// line counts are compared, and finally the exact bytes.
void ExpectGolden(QString text, const char* name) {
    // The publisher's name and address belong to the shared identities (FooterNamesThePublisherOfTheDisk
    // checks them); the golden files hold a marker in their place, so they stay put when those change.
    for (QChar variant : {QLatin1Char('A'), QLatin1Char('B')})
        text.replace(FooterLinesFor(variant).publisher, QStringLiteral("<publisher line of variant %1>").arg(variant));
    const QString path = ScoringFixtures() + QStringLiteral("/golden/") + QLatin1String(name);
    if (qEnvironmentVariableIntValue("QOR_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(ScoringFixtures() + QStringLiteral("/golden"));
        WriteBytes(path, text.toUtf8());
    }
    const QByteArray expected = ReadBytes(path);
    // A golden file that reads as empty fails here, rather than passing against empty text.
    ASSERT_FALSE(expected.isEmpty()) << path.toStdString();
    const QStringList want = LinesOf(QString::fromUtf8(expected)), got = LinesOf(text);
    for (qsizetype i = 0; i < std::min(want.size(), got.size()); ++i)
        ASSERT_EQ(got[i], want[i]) << name << " line " << i + 1;
    EXPECT_EQ(got.size(), want.size()) << name;
    EXPECT_EQ(text.toUtf8(), expected) << name;
}

// A client with history that raises percentiles, staff marks and unanswered items.
ClientRecord FullClient() {
    // This builds on the neutral client. It adds answers across all three sections, leaves items
    // 125 and 136 unanswered, has one prior DUI that staff agree with, nine moving violations, and
    // BAC .16 with the staff BAC left blank.
    ClientRecord c = NeutralClient();
    c.Set(Field::Name, QStringLiteral("GOLDEN Full Report"));
    c.Set(Field::Gender, QStringLiteral("2"));
    c.Set(Field::Race, QStringLiteral("4"));
    c.Set(Field::Marital, QStringLiteral("3"));
    c.Set(Field::DLNumber, QStringLiteral("G1234567"));
    Answer(c, {{1, '1'}, {2, '1'}, {3, '1'}, {4, '1'}, {11, '1'}, {12, '1'}, {51, '1'}, {61, '1'}, {21, '1'}, {22, '1'},
               {89, '4'}, {92, '4'}, {31, '1'}, {120, '1'}, {124, '2'}, {127, '1'}, {131, '2'}, {125, '0'}, {134, '2'}, {135, '3'},
               {136, '0'}});
    c.Set(Field::PriorDUI, QStringLiteral("1"));
    c.Set(Field::StPriorDUI, QStringLiteral("1"));
    c.Set(Field::MViolations, QStringLiteral("9"));
    c.Set(Field::BAC, QStringLiteral(".16"));
    c.Set(Field::StBAC, QStringLiteral(""));
    return c;
}

// Items 119 and 121 admit abuse criteria 1 and 2, which the summary test below asserts is enough
// for AbuseMet without DependencyMet.
ClientRecord AbuseClient() {
    ClientRecord c = NeutralClient();
    c.Set(Field::Name, QStringLiteral("GOLDEN Summary"));
    c.Set(Field::DOB, QStringLiteral("N"));
    Answer(c, {{119, '1'}, {121, '3'}, {27, '1'}, {15, '1'}, {16, '1'}, {17, '1'}, {134, '4'}, {135, '2'}});
    c.Set(Field::DrugArrests, QStringLiteral("1"));
    return c;
}

} // namespace

TEST(ReportGolden, FullReport) {
    const ClientRecord c = FullClient();
    ExpectGolden(Compose(Score(c), c), "full.prn");
}

TEST(ReportGolden, InvalidReport) {
    ClientRecord c = FullClient();
    c.Set(Field::Name, QStringLiteral("GOLDEN Invalid"));
    // Items 20, 40, 60 and 80 get '2' and every other item up to 84 gets '1'. Truthfulness must
    // then reach at least 95 before the invalid report is compared.
    for (int item = 1; item <= 84; ++item) c.SetAnswer(item, QLatin1Char(item % 20 == 0 ? '2' : '1'));
    const ScoreResult r = Score(c);
    ASSERT_GE(r.Percentile[1], 95);
    ExpectGolden(Compose(r, c), "invalid.prn");
}

TEST(ReportGolden, SummaryAndClientReport) {
    const ClientRecord c = AbuseClient();
    const ScoreResult r = Score(c);
    ASSERT_TRUE(r.AbuseMet);
    ASSERT_FALSE(r.DependencyMet);
    // Both option flags are set, with publisher variant B and record number 12, so this golden
    // file also covers the variant B footer.
    ExpectGolden(Compose(r, c, ReportOptions{true, true, QLatin1Char('B')}, FixtureParagraphs(), 12), "summary_client.prn");
}

TEST(ReportGolden, LongClassificationCrossesAPage) {
    ClientRecord c = FullClient();
    c.Set(Field::Name, QStringLiteral("GOLDEN Long Paragraph"));
    c.Set(Field::Gender, QStringLiteral("1"));
    c.Set(Field::Race, QStringLiteral("1"));
    for (int item = 1; item <= 10; ++item) c.SetAnswer(item, QLatin1Char('1')); // Truthfulness 40: 40 lines
    Answer(c, {{84, '1'}, {128, '1'}, {133, '2'}, {18, '1'}, {66, '1'}});
    const ScoreResult r = Score(c);
    // Pins the percentile that the 40-line paragraph depends on, so a scoring change shows up here
    // and not as an unexplained golden difference.
    ASSERT_EQ(r.Percentile[1], 40);
    ExpectGolden(Compose(r, c), "long_classification.prn");
}

// ---- The report file.

namespace {

// Each Station is a temporary folder holding copies of every fixture *.TXT file, with program
// state for that folder. Client 3 is the full client and is also the current record, so a run
// composes record 3.
struct Station {
    QTemporaryDir dir;
    ProgramState state;
    Station() {
        for (const QString& name : QDir(ScoringFixtures()).entryList({QStringLiteral("*.TXT")}, QDir::Files))
            QFile::copy(ScoringFixtures() + QLatin1Char('/') + name, dir.filePath(name));
        state = ProgramState::ForStation(dir.path());
        state.ClientTable[3] = FullClient();
        state.RecordCount = 3;
        state.CurrentClient = 3;
    }
    QString File(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

// Returns the ReportError message, or an empty string when the run succeeds. Other exceptions
// propagate out of the test.
QString RunError(const Station& s) {
    try {
        ScoreAndPrintReport(s.state, ReportOptions{true, true, QLatin1Char('A')});
    } catch (const ReportError& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

// A leftover "report.prn.tmp~" must be gone after a successful run. report.prn must hold exactly
// the composed text as UTF-8. That text equals Compose with default options, variant A and record
// 3, and ends with a newline.
TEST(ReportFile, WrittenWholeAsComposed) {
    Station s;
    WriteBytes(s.File("report.prn.tmp~"), "left by a run that died mid-write");
    const ReportRun run = ScoreAndPrintReport(s.state, ReportOptions{false, false, QLatin1Char('A')});
    EXPECT_FALSE(QFile::exists(s.File("report.prn.tmp~")));
    EXPECT_EQ(ReadBytes(s.File("report.prn")), run.text.toUtf8());
    EXPECT_EQ(run.text, Compose(Score(FullClient()), FullClient(), {}, FixtureParagraphs(), 3));
    EXPECT_TRUE(run.text.endsWith(QLatin1Char('\n')));
}

TEST(ReportFile, FailedRunKeepsTheEarlierReport) {
    // A null QByteArray means the file stays removed, while an empty message means the run must
    // succeed. INAVL.TXT being missing does not stop a run for this client's valid test.
    const struct { const char* file; QByteArray content; const char* message; } cases[] = {
        {"QOR2B.TXT", QByteArray(), "QOR2B.TXT is missing."},
        {"QOR2RPT.TXT", "\"M\",\"F\"\n", "QOR2RPT.TXT is too short"},
        {"QORVDDR.TXT", "LOW\nx\nEND\n", "QORVDDR.TXT has no paragraph headed"},
        {"QORCSC.TXT", "PROBLEM\nno end\n", "QORCSC.TXT: the paragraph \"PROBLEM\" has no line \"END\" after it."},
        {"INVAL.TXT", QByteArray(), ""}, // not read for a valid test: the run succeeds
    };
    for (const auto& k : cases) {
        Station s;
        WriteBytes(s.File("report.prn"), "earlier report\n");
        QFile::remove(s.File(k.file));
        if (!k.content.isNull()) WriteBytes(s.File(k.file), k.content);
        const QString error = RunError(s);
        if (QLatin1String(k.message).isEmpty()) {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            continue;
        }
        EXPECT_TRUE(error.contains(QLatin1String(k.message))) << error.toStdString();
        EXPECT_EQ(ReadBytes(s.File("report.prn")), QByteArray("earlier report\n")) << k.file;
        // Exactly one report.prn* file must remain: the earlier report, with no temporary file
        // beside it.
        EXPECT_EQ(QDir(s.dir.path()).entryList({QStringLiteral("report.prn*")}, QDir::Files).size(), 1) << k.file;
    }
}

TEST(ReportFile, UnwritableStationFolderLeavesNoReport) {
    Station s;
    // A full disk stands in for a folder that cannot take the file (root ignores file modes).
    AtomicFile::SetWriteGateForTesting([](qint64, qint64) { return qint64(0); });
    const QString error = RunError(s);
    AtomicFile::SetWriteGateForTesting(nullptr);
    // The message must begin with the full path of the report that could not be written.
    EXPECT_TRUE(error.startsWith(QStringLiteral("The report %1 cannot be written").arg(s.File("report.prn"))))
        << error.toStdString();
    EXPECT_TRUE(QDir(s.dir.path()).entryList({QStringLiteral("report.prn*")}, QDir::Files).isEmpty());

    // The mount needs root. Without it the test fails when services are required and is skipped
    // otherwise.
    MountedDisk disk(64);
    if (!disk.Available()) {
        if (ServicesRequired()) FAIL() << "a read-only mount needs root";
        GTEST_SKIP() << "a read-only mount needs root";
    }
    for (const QString& name : QDir(ScoringFixtures()).entryList({QStringLiteral("*.TXT")}, QDir::Files))
        QFile::copy(ScoringFixtures() + QLatin1Char('/') + name, disk.Path() + QLatin1Char('/') + name);
    ASSERT_TRUE(disk.SetReadOnly(true));
    // The existing state is pointed at the read-only mount, so it reads the copied tables there,
    // but report.prn cannot be created.
    s.state.StationDir = disk.Path();
    EXPECT_TRUE(RunError(s).contains(QStringLiteral("cannot be written")));
    EXPECT_FALSE(QFile::exists(disk.Path() + QStringLiteral("/report.prn")));
}
