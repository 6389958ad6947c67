// qortool check on a copy of the shipped data, damaged one way per case: each fault must be
// reported with a message that names it, and the undamaged copy must pass.
#include "scoring/ScoringTables.h"
#include "shell/BankBuilder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A station folder built from the data sources, with a hook to change a source first.
struct DataCopy {
    QTemporaryDir dir;
    QString station = dir.path() + "/station";
    QString bank = dir.path() + "/bank";

    DataCopy() {
        QDir().mkpath(station);
        QDir().mkpath(bank);
        for (const QString& sub : {QStringLiteral("tables"), QStringLiteral("paragraphs")}) {
            QDir src(SourceDir() + "/data/" + sub);
            for (const QString& name : src.entryList({"*.TXT"}, QDir::Files))
                QFile::copy(src.filePath(name), station + "/" + name);
        }
        QDir src(SourceDir() + "/data/bank");
        for (const QString& name : src.entryList(QDir::Files)) QFile::copy(src.filePath(name), bank + "/" + name);
    }
    // Replaces the first occurrence of `from` (a regular expression) in a file.
    void Edit(const QString& path, const QString& from, const QString& to) {
        QString text = QString::fromUtf8(ReadBytes(path));
        const QRegularExpression re(from, QRegularExpression::MultilineOption);
        const auto m = re.match(text);
        ASSERT_TRUE(m.hasMatch()) << "no " << from.toStdString() << " in " << path.toStdString();
        QString piece = m.captured(0);
        piece.replace(re, to); // \\1 and the like refer to the match's groups
        text.replace(m.capturedStart(), m.capturedLength(), piece);
        WriteBytes(path, text.toUtf8());
    }
    // Runs the checker; returns its exit code and puts its messages in `out`.
    int Check(QString* out) {
        BankBuilder::Build(bank, station + "/qor2.db");
        QProcess p;
        p.start(StationDir() + "/qortool", {"check", "--station", station});
        p.waitForFinished(60000);
        *out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    }
};

} // namespace

TEST(DataCheck, ShippedDataPasses) {
    DataCopy copy;
    QString out;
    EXPECT_EQ(copy.Check(&out), 0) << out.toStdString();
}

// The checker reads the tables as the station does: a list line ending in a comma and a blank
// is still a whole list, for both.
TEST(DataCheck, ReadsTheTablesAsTheStationDoes) {
    DataCopy copy;
    copy.Edit(copy.station + "/QOR2B.TXT", "^(2,6,9,18,[0-9,]*[0-9])$", "\\1, ");
    QString out;
    EXPECT_EQ(copy.Check(&out), 0) << out.toStdString();
    EXPECT_NO_THROW(LoadScoringTables(copy.station));
}

struct Fault {
    std::string name;
    std::string file;    // relative to the copy's folder
    std::string from;    // regular expression
    std::string to;
    std::string message; // expected in the checker's output
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class DataCheckFault : public ::testing::TestWithParam<Fault> {};

TEST_P(DataCheckFault, IsReported) {
    const Fault& fault = GetParam();
    DataCopy copy;
    copy.Edit(copy.dir.path() + "/" + QString::fromStdString(fault.file), QString::fromStdString(fault.from),
              QString::fromStdString(fault.to));
    QString out;
    EXPECT_EQ(copy.Check(&out), 1) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromStdString(fault.message))) << out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, DataCheckFault,
    ::testing::Values(
        Fault{"MissingRow", "bank/Spanish.tsv", "^140\t[^\n]*\n", "", "Spanish has 139 rows, not 140"},
        Fault{"RowsOutOfOrder", "bank/English.tsv", "^12\t", "13\t", "English row 12 has ID 13"},
        Fault{"KindAgainstSection", "bank/English.tsv", "^(100\t[^\t]*\t[^\t]*\t[^\t]*\t)Sometimes", "\\1Often",
              "English item 100 is of kind 5"},
        Fault{"RepeatedRecording", "bank/Spanish.tsv", "S007Q", "S006Q", "repeats the recording name S006Q"},
        Fault{"ShortKeyString", "station/QOR2B.TXT", "^\"0000000000000000000000\"$", "\"000000000000000000000\"",
              "key string of section 3, code 0 has 21 digits, not 22"},
        Fault{"PointsForUnanswered", "station/QOR2B.TXT", "^\"0{84}\"$", "\"1" + std::string(83, '0') + "\"",
              "key string of section 1, code 0 gives points to an unanswered item"},
        Fault{"FloorItemWithOnePoint", "station/QOR2B.TXT", "^2,6,9,18,", "13,6,9,18,",
              "floor item 1 (moderate 2 or strong 3) names item 13, which no answer gives 2 to 9 points"},
        Fault{"SignificantItemOnNoList", "station/QOR2B.TXT", "^6,9,21,", "5,9,21,",
              "significant item 1 names item 5, which is on no item list"},
        Fault{"DrivingSignificantWithoutFourthChoice", "bank/English.tsv",
              "^(118\t[^\t]*\t[^\t]*\t[^\t]*\t[^\t]*\t[^\t]*\t)Very Often", "\\1",
              "significant item 34 (Driving, significant when answered 4) names item 118, which has no fourth choice"},
        Fault{"NormFalls", "station/QOR2B.TXT", "^14\n(\\d+),(\\d+),", "14\n\\1,0,", "male norms, group 1, Truthfulness: falls from"},
        Fault{"NormTooLong", "station/QOR2B.TXT", "^72$", "79", "declares 79 entries, more than 78"},
        Fault{"StressThresholdsEndLow", "station/QOR2B.TXT", ",248$", ",230",
              "is below the highest raw score"},
        Fault{"SectionThreeLineOutOfPlace", "station/QOR2RPT.TXT", "^120\\. [^\n]*\n", "",
              "should begin with its item number"},
        Fault{"SignificantLineTooLong", "station/QOR2RPT.TXT", "^(  6\\. )", "\\1and a very long tail ",
              "significant-item line 1 is"},
        Fault{"MissingHeading", "station/QORVDSC.TXT", "^MEDIUM-HIGH$", "MEDIUM HIGH",
              "QORVDSC.TXT: has no paragraph headed \"MEDIUM-HIGH\""},
        Fault{"MissingEnd", "station/QORCVA.TXT", "^END\n(\n)?MAXIMUM-HIGH\n([^\n]*\n)+END\n?$", "END\nMAXIMUM-HIGH\nText.\n",
              "paragraph \"MAXIMUM-HIGH\" has no END line"},
        Fault{"LineTooWide", "station/QORVDDR.TXT", "^LOW\n", "LOW\n" + std::string(71, 'x') + "\n",
              "more than 70"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });
