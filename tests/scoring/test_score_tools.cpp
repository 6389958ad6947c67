// qortool score and qortool report, run as other tools run them.
#include "ScoringFixture.h"
#include "scoring/ReportComposer.h"
#include "shell/ClientFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Builds a run of n blanks, so a heading can be matched with its exact indent (26 blanks before
// the one-page summary title).
QString Spaces(int n) { return QString(n, QLatin1Char(' ')); }

// Holds the exit status and the whole captured standard output and standard error of one qortool
// run.
struct ToolRun {
    int exitCode;
    QByteArray out, err;
};

// Starts qortool from the station directory with the given arguments, waits up to 60 seconds, then
// returns the exit code and everything read from each stream.
ToolRun Qortool(const QStringList& args) {
    QProcess p;
    p.start(StationDir() + QStringLiteral("/qortool"), args);
    p.waitForFinished(60000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// A data disk holding the neutral client and a second one with history.
struct ToolDisk {
    // The disk starts with no records, and the letter B picks the footer variant that the report
    // test looks for on page 3.
    TempDisk disk{0, QLatin1Char('B')};
    // Client 1 is the neutral client and client 2 adds history fields and three answers. Both are
    // written through PutClientRecord in the order 1 then 2, because that call only appends at the
    // next free slot.
    ToolDisk() {
        ProgramState state;
        state.DataDiskPath = disk.path;
        state.ClientFilePath = disk.ClientFile();
        state.ClientTable[1] = NeutralClient();
        ClientRecord c = NeutralClient();
        c.Set(Field::StBAC, QStringLiteral("R"));
        c.Set(Field::PriorDUI, QStringLiteral("N"));
        c.Set(Field::StPriorDUI, QStringLiteral("N"));
        Answer(c, {{120, '1'}, {124, '2'}, {127, '1'}});
        state.ClientTable[2] = c;
        PutClientRecord(state, 1);
        PutClientRecord(state, 2);
    }
    // Gives the arguments every tool call shares: the fixture station directory, this disk and the
    // client number. Each caller puts the subcommand in front.
    QStringList Args(int client) const {
        return {QStringLiteral("--station"), ScoringFixtures(), QStringLiteral("--disk"), disk.path,
                QStringLiteral("--client"), QString::number(client)};
    }
};

} // namespace

// Scores client 2 and reads standard output as one JSON object. It checks the key count, the
// length of each array and a few values.
TEST(QortoolScore, PrintsTheScoresAsOneJsonObject) {
    ToolDisk d;
    const ToolRun run = Qortool(QStringList{QStringLiteral("score")} + d.Args(2));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A single newline means the whole object is printed on one line.
    EXPECT_EQ(run.out.count('\n'), 1);
    const QJsonObject o = QJsonDocument::fromJson(run.out).object();
    // Lists each array key with its expected length. A key that is absent reads as an empty array
    // of size 0, so its check fails.
    const struct { const char* key; int size; } arrays[] = {
        {"RawScore", 6}, {"Percentile", 5}, {"OmittedCount", 6}, {"KeyedCount", 6}, {"RaisedByHistory", 5},
        {"ReasonFlags", 8}, {"PriorCount", 4}, {"StaffMark", 5},
    };
    for (const auto& a : arrays) EXPECT_EQ(o.value(QLatin1String(a.key)).toArray().size(), a.size) << a.key;
    // There are 19 keys in all: the eight arrays above plus eleven others, six of which are
    // checked by value below.
    EXPECT_EQ(o.size(), 19);
    EXPECT_EQ(o.value(QStringLiteral("BacHundredths")).toInt(), -200);
    EXPECT_EQ(o.value(QStringLiteral("Percentile")).toArray()[1].toInt(), 54);
    EXPECT_EQ(o.value(QStringLiteral("ReasonFlags")).toArray(), (QJsonArray{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(o.value(QStringLiteral("PriorCount")).toArray()[0].toInt(), -1);
    EXPECT_EQ(o.value(QStringLiteral("StaffMark")).toArray(), (QJsonArray{"*", "*", " ", " ", " "}));
    EXPECT_EQ(o.value(QStringLiteral("RawScore")).toArray()[4].toInt(), 60);
    EXPECT_EQ(o.value(QStringLiteral("DependencyMet")).toInt(), 1);
    EXPECT_EQ(o.value(QStringLiteral("ClassificationCode")).toInt(), 2);
    EXPECT_EQ(o.value(QStringLiteral("ProbabilityCategory")).toString(), QStringLiteral("HIGH PROBABILITY"));
    EXPECT_EQ(o.value(QStringLiteral("NormSex")).toInt(), 1);
    EXPECT_EQ(o.value(QStringLiteral("NormGroup")).toInt(), 1);
}

// Reports client 1 with the summary and the client report. It writes the printed text to r.prn and
// the same pages to r.pdf.
TEST(QortoolReport, WritesWhatTheStationWrites) {
    ToolDisk d;
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("r.prn"));
    const QString pdf = out.filePath(QStringLiteral("r.pdf"));
    const ToolRun run = Qortool(QStringList{QStringLiteral("report")} + d.Args(1) +
                                QStringList{QStringLiteral("--summary"), QStringLiteral("--client-report"),
                                            QStringLiteral("--out"), file, QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Pages are separated by a form feed followed by a newline, so five pieces means four
    // separators.
    const QStringList pages = QString::fromUtf8(ReadBytes(file)).split(QStringLiteral("\f\n"));
    EXPECT_EQ(pages.size(), 5); // three report pages, the summary, the client report
    EXPECT_TRUE(pages[3].startsWith(Spaces(26) + QStringLiteral("VARDANIA QOR-II ONE PAGE SUMMARY")));
    EXPECT_TRUE(pages[2].contains(FooterLinesFor(QLatin1Char('B')).publisher)); // the disk's variant
    // The printed form: one PDF page per form-feed piece.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // The text checks above still count. Only the PDF page count needs pdfinfo: the test fails
    // without it when ServicesRequired() is set, and is skipped otherwise.
    if (!info.waitForFinished(30000) || info.exitCode() != 0) {
        if (ServicesRequired()) FAIL() << "pdfinfo (poppler-utils) is needed";
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    }
    EXPECT_TRUE(info.readAllStandardOutput().contains("Pages:           5"));
}

// Every bad input must exit with code 2, name its problem on standard error and print nothing on
// standard output.
TEST(QortoolTools, RefuseBadInputWithOneLine) {
    ToolDisk d;
    // The cases are: client 3 on a two-record disk, no --client, no --disk, an unknown option, and
    // a --station that points at the data disk, which lacks the report text file.
    const struct { QStringList args; const char* message; } cases[] = {
        {QStringList{QStringLiteral("score")} + d.Args(3), "client 3 is not on the disk (it holds 2 clients)"},
        {{QStringLiteral("score"), QStringLiteral("--disk"), d.disk.path}, "--client needs a record number"},
        {{QStringLiteral("report"), QStringLiteral("--client"), QStringLiteral("1")}, "--disk DIR is needed"},
        {QStringList{QStringLiteral("report")} + d.Args(1) + QStringList{QStringLiteral("--pages")}, "unknown option --pages"},
        {{QStringLiteral("score"), QStringLiteral("--station"), d.disk.path, QStringLiteral("--disk"), d.disk.path,
          QStringLiteral("--client"), QStringLiteral("1")}, "QOR2RPT.TXT is missing."},
    };
    for (const auto& k : cases) {
        const ToolRun run = Qortool(k.args);
        EXPECT_EQ(run.exitCode, 2) << k.message;
        EXPECT_TRUE(run.err.contains(k.message)) << run.err.toStdString();
        // One line of our own (Qt may add notes about the session it runs in).
        EXPECT_EQ(run.err.count("qortool "), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}
