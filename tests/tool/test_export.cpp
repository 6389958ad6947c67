// qortool export on a real data disk with the shipped tables: each row must carry the values
// the station's own scoring gives that client, --deidentify must leave nothing that names a
// client, and a failure must leave an earlier export as it was.
#include "scoring/Scoring.h"
#include "scoring/ScoringTables.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int code = -1;
    QByteArray out, err;
};

// Prepends the export subcommand, waits up to 60 seconds and keeps both streams; code stays -1
// unless the tool exits normally, so a crash never passes as exit code 0 or 2.
ToolRun Qortool(const QStringList& args) {
    QProcess p;
    p.start(StationDir() + "/qortool", QStringList{"export"} + args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// RFC 4180 rows: quoted fields may hold commas, doubled quotes and line ends.
std::vector<QStringList> ParseCsv(const QString& text) {
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside a quoted field gives one quote and skips its partner, so the
            // field "O""NEIL, ANN" parses to O"NEIL, ANN with the comma kept.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += '"', ++i;
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') quoted = true;
        else if (c == ',') row << field, field.clear();
        else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Only CR LF ends a row, so a bare LF or CR is kept as part of the field.
            row << field, field.clear();
            rows.push_back(row), row.clear();
            ++i;
        } else field += c;
    }
    // Anything still pending means the text did not end in CR LF; that last partial row is left
    // out of the result, so this check is what reports it.
    EXPECT_TRUE(field.isEmpty() && row.isEmpty()) << "the last row has no CR LF";
    return rows;
}

// Row 0 is the header, so client n is row n; an unknown column fails the expectation and yields an
// empty string instead of indexing with -1.
QString Column(const std::vector<QStringList>& rows, int row, const QString& name) {
    const int k = rows.at(0).indexOf(name);
    EXPECT_GE(k, 0) << name.toStdString();
    return k < 0 ? QString() : rows.at(size_t(row)).at(k);
}

TEST(Export, RowsCarryTheStationsScoresForEveryClient) {
    // Records are written back to back, so the tool numbers them 1 to 3 and each client's row
    // index in the parsed result equals its record number.
    TempDisk disk(3);
    // A name with a comma and a quote, and one a spreadsheet would take for a formula.
    ClientRecord second = SampleRecord(2), third = SampleRecord(3);
    second.Set(Field::Name, QStringLiteral("O\"NEIL, ANN"));
    third.Set(Field::Name, QStringLiteral("=SUM(A1)"));
    // Answers '1' to items 1 to 84 and '4' to items 85 to 140.
    for (int item = 1; item <= 140; ++item) third.SetAnswer(item, item <= 84 ? u'1' : u'4');
    WriteBytes(disk.ClientFile(), SampleRecord(1).Bytes() + second.Bytes() + third.Bytes());
    const QString csv = disk.dir.filePath("out.csv");

    const ToolRun run = Qortool({"--disk", disk.path, "--csv", csv, "--station", StationDir()});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const auto rows = ParseCsv(QString::fromUtf8(ReadBytes(csv)));
    ASSERT_EQ(rows.size(), 4u);
    // Every row as wide as the header shows that the quote and comma in the second name did not
    // split or merge fields.
    for (const QStringList& r : rows) EXPECT_EQ(r.size(), rows[0].size());

    // Expected values come from the same scoring code and station tables rather than fixed
    // numbers, so the export must match whatever those tables give.
    const ScoringData data = LoadScoringTables(StationDir());
    const ClientRecord clients[] = {SampleRecord(1), second, third};
    for (int n = 1; n <= 3; ++n) {
        const ClientRecord& c = clients[n - 1];
        const ScoreResult s = ScoreClient(c, data.tables);
        EXPECT_EQ(Column(rows, n, "Record"), QString::number(n));
        EXPECT_EQ(Column(rows, n, "SSN"), c.Trimmed(Field::SSN));
        EXPECT_EQ(Column(rows, n, "BAC"), c.Trimmed(Field::BAC));
        // Columns are zero-padded to three digits (item 1 gives A001, 140 gives A140); items 84
        // and 85 are the last of section 1 and the first of section 2.
        for (int item : {1, 84, 85, 140}) EXPECT_EQ(Column(rows, n, QString("A%1").arg(item, 3, 10, QChar('0'))), QString(c.Answer(item)));
        EXPECT_EQ(Column(rows, n, "TruthfulnessPercentile"), QString::number(s.Percentile[1]));
        EXPECT_EQ(Column(rows, n, "AlcoholRaw"), QString::number(s.RawScore[2]));
        EXPECT_EQ(Column(rows, n, "StressCopingPercentile"), QString::number(s.Percentile[5]));
        EXPECT_EQ(Column(rows, n, "DrugsOmitted"), QString::number(s.OmittedCount[4]));
        EXPECT_EQ(Column(rows, n, "ProbabilityCategory"), s.ProbabilityCategory.trimmed());
        EXPECT_FALSE(Column(rows, n, "DuiRiskCategory").isEmpty());
    }
    EXPECT_EQ(Column(rows, 2, "Name"), "O\"NEIL, ANN");
    // The formula-like name comes back with a leading apostrophe, while the quoted name comes back
    // as written.
    EXPECT_EQ(Column(rows, 3, "Name"), "'=SUM(A1)");
    // Client 3 admits everything: dependent, and at the top of the Alcohol scale.
    EXPECT_EQ(Column(rows, 3, "Classification"), "substance dependent");
    EXPECT_EQ(Column(rows, 3, "DuiRiskCategory"), "HIGH RISK");
}

TEST(Export, DeidentifiedRowsNameNoOne) {
    TempDisk disk(0);
    ClientRecord clients[] = {SampleRecord(1), SampleRecord(2)};
    clients[0].Set(Field::DLNumber, QStringLiteral("D123-4567-8901"));
    clients[1].Set(Field::DLNumber, QStringLiteral("X98765432"));
    WriteBytes(disk.ClientFile(), clients[0].Bytes() + clients[1].Bytes());
    // A CSV path of "-" sends the rows to standard output, read here from run.out.
    const ToolRun run = Qortool({"--disk", disk.path, "--csv", "-", "--deidentify", "--station", StationDir()});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const auto rows = ParseCsv(QString::fromUtf8(run.out));
    ASSERT_EQ(rows.size(), 3u);
    for (const char* column : {"Name", "DOB", "SSN", "DLNumber", "Age", "Gender", "TestDate"})
        EXPECT_EQ(rows[0].indexOf(column), -1) << column;
    for (const ClientRecord& c : clients) {
        // The raw output bytes are searched, so an identifying value must not appear in any
        // column, not only in the removed ones.
        for (Field f : {Field::Name, Field::SSN, Field::DLNumber, Field::DOB})
            EXPECT_FALSE(run.out.contains(c.Trimmed(f).toUtf8())) << c.Trimmed(f).toStdString();
    }
    // The three columns after BAC come before A001.
    EXPECT_EQ(rows[0].indexOf("A001"), rows[0].indexOf("BAC") + 3) << "history, then the answers";
}

TEST(Export, EmptyDiskGivesTheHeaderOnly) {
    TempDisk disk(0);
    const ToolRun run = Qortool({"--disk", disk.path, "--csv", "-", "--station", StationDir()});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // With no records, only the header row is written.
    EXPECT_EQ(ParseCsv(QString::fromUtf8(run.out)).size(), 1u);
}

TEST(Export, FailuresSayWhyAndKeepAnEarlierExport) {
    TempDisk disk(1);
    const QString csv = disk.dir.filePath("earlier.csv");
    // Each failing case must leave this file byte for byte as written here.
    WriteBytes(csv, "earlier\r\n");
    const QString notADisk = disk.dir.filePath("nothing");
    struct Case {
        QStringList args;
        const char* says;
    };
    const Case cases[] = {
        {{"--disk", notADisk, "--csv", csv}, "not a data disk"},
        {{"--disk", disk.path, "--csv", csv, "--station", disk.dir.path()}, "is missing"},
        {{"--disk", disk.path}, "--csv FILE is needed"},
        {{"--csv", csv}, "--disk DIR is needed"},
        {{"--disk", disk.path, "--csv", csv, "--anonymous"}, "anonymous"},
    };
    // Each failure must exit with code 2 and print exactly one line that gives the reason.
    for (const Case& c : cases) {
        const ToolRun run = Qortool(c.args);
        EXPECT_EQ(run.code, 2) << c.says;
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_EQ(ReadBytes(csv), "earlier\r\n");
    }
}

} // namespace
