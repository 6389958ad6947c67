// qortool norms: the shipped sample norms are exactly what the generator makes from the
// shipped keys, and a regeneration changes only the norm block and passes the data check.
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Arguments are passed as given, including the subcommand; stdout and stderr are joined into one
// string, and -1 is returned unless the tool exits normally.
int RunTool(const QStringList& args, QString* out = nullptr) {
    QProcess p;
    p.start(StationDir() + "/qortool", args);
    p.waitForFinished(120000);
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Splitting on LF leaves any CR at each line end, so lines from the files are compared with it.
QStringList LinesOf(const QString& path) { return QString::fromUtf8(ReadBytes(path)).split('\n'); }

} // namespace

TEST(Norms, ShippedTablesAreTheGeneratorsOwnOutput) {
    QTemporaryDir dir;
    const QString shipped = SourceDir() + "/data/tables/QOR2B.TXT";
    const QString made = dir.path() + "/QOR2B.TXT";
    QString out;
    // The generator reads the shipped file and writes to a temporary path, which must match the
    // shipped file byte for byte.
    ASSERT_EQ(RunTool({"norms", "--tables", shipped, "--out", made}, &out), 0) << out.toStdString();
    EXPECT_EQ(ReadBytes(made), ReadBytes(shipped))
        << "data/tables/QOR2B.TXT is not what `qortool norms --tables data/tables/QOR2B.TXT` makes: "
           "regenerate the sample norms after changing keys or lists";
}

TEST(Norms, RegenerationKeepsEverythingButTheNormBlockAndPassesTheCheck) {
    QTemporaryDir dir;
    const QString station = dir.path();
    // The text files from both source folders and the database are copied into one directory, so
    // the check can run there and the source tree is never rewritten.
    for (const QString& sub : {QStringLiteral("tables"), QStringLiteral("paragraphs")}) {
        QDir src(SourceDir() + "/data/" + sub);
        for (const QString& name : src.entryList({"*.TXT"}, QDir::Files))
            QFile::copy(src.filePath(name), station + "/" + name);
    }
    QFile::copy(StationDir() + "/qor2.db", station + "/qor2.db");
    const QString tables = station + "/QOR2B.TXT";
    const QStringList before = LinesOf(tables);
    QString out;
    // Without --out, the tables file is rewritten in place; a fixed seed and client count are
    // given.
    ASSERT_EQ(RunTool({"norms", "--tables", tables, "--seed", "7", "--clients", "300"}, &out), 0) << out.toStdString();
    const QStringList after = LinesOf(tables);
    EXPECT_NE(before, after);
    // The norm block runs from the male norms caption to the item lists caption.
    auto block = [](const QStringList& lines, int* begin, int* end) {
        *begin = int(lines.indexOf(QRegularExpression("^MALE NORMS.*")));
        *end = int(lines.indexOf(QRegularExpression("^SCALE ITEM LISTS.*")));
    };
    int b0, e0, b1, e1;
    block(before, &b0, &e0);
    block(after, &b1, &e1);
    // The caption must exist and not be the first line before the parts around the block are
    // compared.
    ASSERT_GT(b0, 0);
    EXPECT_EQ(before.mid(0, b0), after.mid(0, b1));
    EXPECT_EQ(before.mid(e0), after.mid(e1));
    EXPECT_TRUE(after[b1].contains("SAMPLE NORMS FOR DEMONSTRATION"));
    EXPECT_EQ(RunTool({"check", "--station", station}, &out), 0) << out.toStdString();
}

TEST(Norms, RefusesWhatItCannotRead) {
    QTemporaryDir dir;
    QString out;
    // A file that does not exist must fail, and the message must name it.
    EXPECT_NE(RunTool({"norms", "--tables", dir.path() + "/none.TXT"}, &out), 0);
    EXPECT_TRUE(out.contains("none.TXT")) << out.toStdString();
    const QString shortFile = dir.path() + "/QOR2B.TXT";
    // A file without the expected layout must fail and stay unchanged.
    WriteBytes(shortFile, "Significant items\n1,2,3\n");
    EXPECT_NE(RunTool({"norms", "--tables", shortFile}, &out), 0);
    EXPECT_EQ(ReadBytes(shortFile), QByteArray("Significant items\n1,2,3\n")); // left as it was
    EXPECT_NE(RunTool({"norms", "--tables", shortFile, "--clients", "5"}, &out), 0);
}
