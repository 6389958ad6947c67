/*
 * Builds on-disk fixtures for the administration tests. FixtureBank writes schema.sql and one
 * tab-separated <table>.tsv of 140 generated items per language into its temporary directory, lets
 * the caller edit the rows, then has BankBuilder build qor2.db. Audio names come from
 * FixtureQuestionAudio and FixtureChoiceAudio, so MakeFixtureSoundFolder creates the very files
 * the bank rows name. ListeningPlayer records requested paths. NewClientStation sets up a real
 * data disk with two client records and prepares a blank answer string for a new client in slot 3.
 */
#include "AdminFixtures.h"

#include "shell/BankBuilder.h"

#include <QFile>
#include <stdexcept>

namespace {
// Creates or truncates the file. Only a failed open throws, which aborts the fixture being built.
void Write(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write fixture");
    f.write(text.toUtf8());
}

// Header line of every .tsv. Its column order must match the fields the constructor appends: ID,
// statement, question audio, five answers, five choice audios.
const char* kColumns = "ID\tTestQuestion\tQuestionAudio\tANSWER1\tANSWER2\tANSWER3\tANSWER4\tANSWER5\t"
                       "ChoiceAudio1\tChoiceAudio2\tChoiceAudio3\tChoiceAudio4\tChoiceAudio5";
} // namespace

QString FixtureQuestionAudio(const QString& language, int item) {
    // Language initial plus a zero-padded three-digit item plus Q: "English", 7 gives "E007Q".
    return QStringLiteral("%1%2Q").arg(language.left(1)).arg(item, 3, 10, QLatin1Char('0'));
}

QString FixtureChoiceAudio(const QString& language, int item, int choice) {
    // "Spanish", 12, 3 gives "S012A3".
    return QStringLiteral("%1%2A%3").arg(language.left(1)).arg(item, 3, 10, QLatin1Char('0')).arg(choice);
}

FixtureBank::FixtureBank(const QStringList& languages,
                         const std::function<void(const QString&, QStringList&)>& editRows)
    : path(dir.path() + "/qor2.db") {
    QString schema;
    for (const QString& table : languages)
        schema += QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL, TestQuestion TEXT, QuestionAudio TEXT, "
                                 "ANSWER1 TEXT, ANSWER2 TEXT, ANSWER3 TEXT, ANSWER4 TEXT, ANSWER5 TEXT, "
                                 "ChoiceAudio1 TEXT, ChoiceAudio2 TEXT, ChoiceAudio3 TEXT, ChoiceAudio4 TEXT, "
                                 "ChoiceAudio5 TEXT);\n")
                      .arg(table);
    // ScanItem is created with no rows.
    schema += QStringLiteral("CREATE TABLE ScanItem (LocationName TEXT, X INTEGER, y INTEGER);\n");
    Write(dir.path() + "/schema.sql", schema);
    for (const QString& table : languages) {
        const bool es = table == QLatin1String("Spanish");
        QStringList rows;
        for (int n = 1; n <= 140; ++n) {
            QStringList choices;
            // Item 1-84 get True/False, 85-118 four rated choices, 120 a Null third choice, and
            // 119 and 121-140 the numbers 1-4.
            if (n <= 84)
                choices = es ? QStringList{"Cierto", "Falso"} : QStringList{"True", "False"};
            else if (n <= 118)
                choices = es ? QStringList{"Rara vez o nunca", "A veces", "Seguido o a menudo", "Muy seguido o muy a menudo"}
                             : QStringList{"Rare or Never", "Sometimes", "Often", "Very Often"};
            else if (n == 120)
                choices = QStringList{"1", "2", "\\N", "4"};
            else
                choices = QStringList{"1", "2", "3", "4"};
            QStringList fields{QString::number(n),
                               (es ? QStringLiteral("Declaración número %1 sobre su situación y costumbres")
                                   : QStringLiteral("Statement number %1 about the client's situation and habits"))
                                   .arg(n),
                               FixtureQuestionAudio(table, n)};
            // Unused answer slots up to five get the \N null marker; item 1 becomes True, False,
            // \N, \N, \N.
            for (int c = 0; c < 5; ++c) fields << (c < choices.size() ? choices[c] : QStringLiteral("\\N"));
            for (int c = 0; c < 5; ++c)
                fields << (c < choices.size() && choices[c] != "\\N" ? FixtureChoiceAudio(table, n, c + 1)
                                                                     : QStringLiteral("\\N"));
            rows << fields.join('\t');
        }
        // Runs after generation and before writing, so a test can drop, swap or alter rows of one
        // table.
        if (editRows) editRows(table, rows);
        Write(dir.path() + "/" + table + ".tsv", QString::fromLatin1(kColumns) + "\n" + rows.join('\n') + "\n");
    }
    BankBuilder::Build(dir.path(), path);
}

#include "shell/ClientFile.h"
#include "shell/DataDisk.h"
#include "administration/Recordings.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>

// Strips folders, keeping the order of `played`, so tests compare bare names such as "E001Q.wav".
QStringList ListeningPlayer::Names() const {
    QStringList names;
    for (const QString& p : played) names << QFileInfo(p).fileName();
    return names;
}

void MakeFixtureSoundFolder(const QString& soundRoot, const QString& language) {
    const QString folder = Recordings::SoundFolder(soundRoot, language);
    QDir().mkpath(folder);
    auto touch = [&](const QString& name) { Write(folder + name, QString()); };
    // Instruction recordings 0 to 3, as named by Recordings.
    for (int s = 0; s <= 3; ++s) touch(Recordings::InstructionName(s));
    for (int n = 1; n <= 140; ++n) {
        // Every item gets a question file and all five choice files, even choices the bank leaves
        // Null: 4 + 140 × 6 = 844 empty files.
        touch(FixtureQuestionAudio(language, n) + ".wav");
        for (int c = 1; c <= 5; ++c) touch(FixtureChoiceAudio(language, n, c) + ".wav");
    }
}

// Sets up a data disk with serial letter 'A' and a client file of two concatenated sample records.
// It points the state at that disk and loads the table, then prepares slot RecordCount + 1 for a
// new client with sample data.
NewClientStation::NewClientStation() {
    diskDir = diskHolder.path() + "/disk";
    serial = InitDataDisk(diskDir, QLatin1Char('A'));
    WriteBytes(diskDir + "/DATA401.QOR", SampleRecord(1).Bytes() + SampleRecord(2).Bytes());
    state = ProgramState::ForStation(station.path());
    state.SoundRootPath = station.path();
    state.DataDiskPath = diskDir;
    state.ClientFilePath = diskDir + "/DATA401.QOR";
    state.StartDiskSerial = serial;
    LoadClientTable(state);
    // With the two records loaded, this is slot 3.
    state.CurrentClient = int16_t(state.RecordCount + 1);
    ClientRecord& r = state.Current();
    r = SampleRecord(3);
    // One '0' per item for all 140 items.
    r.Set(Field::Answers, QString(140, QLatin1Char('0')));
    state.StepAccepted = true;
}

// Reads the file back from disk, so tests can compare its bytes before and after an action.
QByteArray NewClientStation::ClientFileBytes() const { return ReadBytes(state.ClientFilePath); }
