/*
 * Builds a question bank from the fixture folder into a fresh .db file for each test, then reads
 * it back through QuestionBank and the Recordset cursor it hands out. The tests walk rows forward
 * and back past BOF and EOF, and check that Null stays apart from empty text and that numbers keep
 * numeric types. They check that scan positions can be written only when the bank is opened for
 * writing, and that bad paths give distinct error numbers. They also check that a fault in the
 * source names its file and line and leaves no output.
 */
#include "shell/BankBuilder.h"
#include "shell/PlatformError.h"
#include "shell/QuestionBank.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
// Each test gets its own temporary folder and a freshly built bank, so an update in one test
// cannot be seen by another.
struct BuiltBank : ::testing::Test {
    QTemporaryDir dir;
    // dir is declared before path, so dir.path() is already valid when path is initialised.
    QString path = dir.path() + "/qor2.db";
    void SetUp() override { BankBuilder::Build(FixturesDir() + "/bank", path); }
};
} // namespace

TEST_F(BuiltBank, TablesComeInCreationOrder) {
    QuestionBank bank(path);
    EXPECT_EQ(bank.TableNames(), QStringList({"English", "Spanish", "ScanItem"}));
}

TEST_F(BuiltBank, RowsWalkInOrderWithNullToldApartFromText) {
    QuestionBank bank(path);
    Recordset rs = bank.OpenTable("English");
    ASSERT_EQ(rs.RowCount(), 2);
    EXPECT_FALSE(rs.BOF());
    // Field names match whatever their case: "id" here and "ID" below read the same column, and so
    // do Answer3 and ANSWER3.
    EXPECT_EQ(rs.Field("id").toInt(), 1);
    EXPECT_EQ(rs.Text("TESTQUESTION"), QStringLiteral("First\tstatement"));
    EXPECT_TRUE(rs.Field("Answer3").isNull());
    rs.MoveNext();
    EXPECT_EQ(rs.Field("ID").toInt(), 2);
    EXPECT_TRUE(rs.Field("ANSWER3").isNull());
    EXPECT_FALSE(rs.Field("ANSWER5").isNull()); // empty text, not Null
    EXPECT_EQ(rs.Text("ANSWER5"), QString());
    EXPECT_EQ(rs.Text("ANSWER4"), QStringLiteral("D"));
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF_());
    // Past the last row, reading a field throws PlatformError instead of returning a value;
    // MovePrevious still brings the cursor back.
    EXPECT_THROW(rs.Field("ID"), PlatformError);
    rs.MovePrevious();
    rs.MovePrevious();
    EXPECT_EQ(rs.Field("ID").toInt(), 1);
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    rs.MoveFirst();
    EXPECT_EQ(rs.Field("ID").toInt(), 1);
    EXPECT_EQ(bank.OpenTable("Spanish").RowCount(), 0);
}

TEST_F(BuiltBank, NumbersComeBackAsNumbersAndScanPositionsAreStored) {
    {
        // With false as the second argument, UpdateScanItemXY is allowed; the one-argument open
        // refuses it, as the last check shows.
        QuestionBank bank(path, false);
        Recordset rs = bank.OpenTable("ScanItem");
        EXPECT_DOUBLE_EQ(rs.Field("r").toDouble(), 100.5);
        EXPECT_EQ(rs.Field("dimx").typeId(), QMetaType::LongLong);
        rs.MoveNext();
        // RowId() of the second row picks which row changes; a fresh OpenTable then reads 321 and
        // -7 back from that row.
        bank.UpdateScanItemXY(rs.RowId(), 321, -7);
        Recordset again = bank.OpenTable("ScanItem");
        again.MoveNext();
        EXPECT_EQ(again.Field("X").toInt(), 321);
        EXPECT_EQ(again.Field("Y").toInt(), -7);
    }
    EXPECT_THROW(QuestionBank(path).UpdateScanItemXY(1, 1, 1), PlatformError); // read-only
}

TEST(QuestionBank, OpenErrorsCarryTheEngineNumbers) {
    QTemporaryDir dir;
    auto numberOf = [](const QString& p) {
        try {
            QuestionBank bank(p);
        } catch (const PlatformError& e) {
            return e.Number();
        }
        return 0;
    };
    EXPECT_EQ(numberOf(dir.path() + "/none/qor2.db"), ErrorNumber::DbInvalidPath);
    // A missing folder, a missing file in an existing folder, and a file of junk bytes each give
    // their own number.
    EXPECT_EQ(numberOf(dir.path() + "/qor2.db"), ErrorNumber::DbFileNotFound);
    WriteBytes(dir.path() + "/junk.db", QByteArray(4096, 'j'));
    EXPECT_EQ(numberOf(dir.path() + "/junk.db"), ErrorNumber::DbCannotOpen);
}

TEST(BankBuilder, ASourceFaultNamesFileAndLineAndWritesNothing) {
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/src");
    WriteBytes(dir.path() + "/src/schema.sql", "CREATE TABLE English (ID INTEGER, TestQuestion TEXT);");
    WriteBytes(dir.path() + "/src/English.tsv", "ID\tTestQuestion\n1\tok\n2\n");
    try {
        BankBuilder::Build(dir.path() + "/src", dir.path() + "/out.db");
        FAIL();
    } catch (const PlatformError& e) {
        EXPECT_TRUE(e.Description().contains("English.tsv:3")) << e.Description().toStdString();
    }
    // A failed build leaves no output file, not even a partial one.
    EXPECT_FALSE(QFile::exists(dir.path() + "/out.db"));
}
