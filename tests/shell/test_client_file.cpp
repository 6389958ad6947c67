/*
 * Tests the client file DATA401.QOR on a data disk. LoadClientTable reads it into ProgramState,
 * PutClientRecord writes one 259-byte record through AtomicFile, VerifyDataDisk checks that the
 * disk in place is still the one loaded, and ClearCurrentClient blanks a slot in memory. Station
 * repeats the start-up order, loading the table and then reading the disk serial, so that
 * verification has a record count and a serial to compare. Failure cases cut writes with
 * AtomicFile's write gate or fill a small mounted disk, then check that the old file is unchanged
 * byte for byte and that ProgramState keeps its values.
 */
#include "shell/AtomicFile.h"
#include "shell/ClientFile.h"
#include "shell/DataDisk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A station whose disk was accepted the way start-up does it.
struct Station {
    // The table is loaded before the serial is read, as at start-up. The serial read uses its own
    // quiet prompts so that prompts only records what later calls ask.
    explicit Station(const QString& diskPath) {
        state.StationDir = stationDir.path();
        state.DataDiskPath = diskPath;
        state.ClientFilePath = diskPath + "/DATA401.QOR";
        LoadClientTable(state);
        ScriptedPrompts quiet;
        state.StartDiskSerial = ReadDiskSerial(state, quiet);
    }
    QTemporaryDir stationDir;
    ProgramState state;
    ScriptedPrompts prompts;
};

} // namespace

// Covers 0 records, 1 record and 51 records, the largest count accepted. CurrentClient is 1
// whenever records exist and 0 otherwise, and the last record must equal SampleRecord of its
// number.
TEST(LoadClientTable, CountsRecordsAndPicksTheFirstClient) {
    for (int records : {0, 1, 51}) {
        TempDisk disk(records);
        Station s(disk.path);
        EXPECT_EQ(s.state.RecordCount, records);
        EXPECT_EQ(s.state.CurrentClient, records > 0 ? 1 : 0);
        if (records) {
            EXPECT_EQ(s.state.ClientTable[size_t(records)], SampleRecord(records));
            EXPECT_TRUE(VerifyDataDisk(s.state, s.prompts));
            EXPECT_TRUE(s.prompts.asked.empty());
        }
    }
}

// A disk without DATA401.QOR loads as zero records, still verifies, and the file is not created.
TEST(LoadClientTable, AMissingFileIsAnEmptyDiskAndIsNotCreated) {
    TempDisk disk(0);
    QFile::remove(disk.ClientFile());
    Station s(disk.path);
    EXPECT_EQ(s.state.RecordCount, 0);
    EXPECT_EQ(s.state.CurrentClient, 0);
    EXPECT_FALSE(QFile::exists(disk.ClientFile()));
    EXPECT_TRUE(VerifyDataDisk(s.state, s.prompts));
}

TEST(LoadClientTable, ADamagedFileIsRefusedAndNeverRewritten) {
    // 259 × 3 + 100 bytes is not a whole number of 259-byte records, and 259 × 52 is 52 records,
    // one over the limit.
    const std::pair<int, const char*> cases[] = {{259 * 3 + 100, "not a whole number"},
                                                 {259 * 52, "more than the 51"}};
    for (auto [size, problem] : cases) {
        TempDisk disk(0);
        const QByteArray bytes(size, 'x');
        WriteBytes(disk.ClientFile(), bytes);
        ProgramState state;
        state.ClientFilePath = disk.ClientFile();
        // RecordCount is preset to 7 so the check below shows that a refused load leaves the state
        // as it was.
        state.RecordCount = 7;
        try {
            LoadClientTable(state);
            ADD_FAILURE() << "accepted " << size;
        } catch (const ClientFileDamaged& e) {
            EXPECT_TRUE(e.Description().contains("DATA401.QOR")) << e.Description().toStdString();
            EXPECT_TRUE(e.Description().contains(problem)) << e.Description().toStdString();
        }
        EXPECT_EQ(state.RecordCount, 7); // unchanged
        EXPECT_EQ(ReadBytes(disk.ClientFile()), bytes);
    }
}

// Record n sits at byte (n - 1) × 259, so record 2 replaces bytes 259 to 517. Record 4 is appended
// as the next free slot, and record 6 would skip slot 5, so it throws.
TEST(PutClientRecord, ReplacesOneRecordAndAppendsTheNewClient) {
    TempDisk disk(3);
    Station s(disk.path);
    const QByteArray before = ReadBytes(disk.ClientFile());
    s.state.ClientTable[2].Set(Field::Name, QStringLiteral("Núñez"));
    PutClientRecord(s.state, 2);
    QByteArray expected = before;
    expected.replace(259, 259, s.state.ClientTable[2].Bytes());
    EXPECT_EQ(ReadBytes(disk.ClientFile()), expected);

    s.state.ClientTable[4] = SampleRecord(4);
    PutClientRecord(s.state, 4);
    EXPECT_EQ(s.state.RecordCount, 4);
    EXPECT_EQ(ReadBytes(disk.ClientFile()), expected + SampleRecord(4).Bytes());
    EXPECT_TRUE(VerifyDataDisk(s.state, s.prompts));
    EXPECT_THROW(PutClientRecord(s.state, 6), PlatformError); // beyond the next free slot
}

TEST(PutClientRecord, AWriteCutAnywhereLeavesTheOldFile) {
    TempDisk disk(51);
    Station s(disk.path);
    const QByteArray before = ReadBytes(disk.ClientFile());
    s.state.ClientTable[30].Set(Field::Name, QStringLiteral("CHANGED"));
    // The cuts are: no bytes, one byte, one short of the first record, 5 bytes into record 30 (259
    // × 29 + 5), and one short of the whole file. The gate lets min(length, cut - offset) bytes
    // through, never below 0, so a 259-byte write at offset 0 with cut 5 passes 5 bytes.
    for (qint64 cut : {0LL, 1LL, 258LL, 259LL * 29 + 5, qint64(before.size()) - 1}) {
        AtomicFile::SetWriteGateForTesting([cut](qint64 offset, qint64 length) {
            return std::max<qint64>(0, std::min(length, cut - offset));
        });
        try {
            PutClientRecord(s.state, 30);
            ADD_FAILURE() << "write cut at " << cut << " reported success";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.Number(), ErrorNumber::DiskFull);
        }
        EXPECT_EQ(ReadBytes(disk.ClientFile()), before) << "cut at " << cut;
        // The disk keeps exactly its own two files, so no replacement file was left beside
        // DATA401.QOR.
        EXPECT_EQ(QDir(disk.path).entryList(QDir::Files).size(), 2) << "a temporary file was left";
    }
    // Removes the gate so the next write goes through whole.
    AtomicFile::SetWriteGateForTesting({});
    EXPECT_EQ(s.state.ClientTable[30].Trimmed(Field::Name), QStringLiteral("CHANGED")); // kept in memory
    PutClientRecord(s.state, 30);
    EXPECT_EQ(ReadBytes(disk.ClientFile()).mid(29 * 259, 7), QByteArray("CHANGED"));
}

TEST(PutClientRecord, AFullOrWriteProtectedDiskKeepsTheFileAndTheRecord) {
    MountedDisk mounted(20); // room for the file once, not for its replacement beside it
    if (!mounted.Available()) {
        if (ServicesRequired()) FAIL() << "cannot mount a test disk";
        GTEST_SKIP() << "needs root to mount a test disk";
    }
    const QString path = mounted.Path();
    InitDataDisk(path, 'A');
    QByteArray bytes;
    // Forty records make a 10360-byte file, and writing record 41 would need a full replacement
    // beside it.
    for (int n = 1; n <= 40; ++n) bytes += SampleRecord(n).Bytes();
    WriteBytes(path + "/DATA401.QOR", bytes);
    Station s(path);
    ASSERT_EQ(s.state.RecordCount, 40);

    s.state.ClientTable[41] = SampleRecord(41);
    try {
        PutClientRecord(s.state, 41);
        ADD_FAILURE() << "a full disk reported success";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::DiskFull);
    }
    EXPECT_EQ(ReadBytes(path + "/DATA401.QOR"), bytes);
    EXPECT_EQ(s.state.RecordCount, 40);

    // On a read-only mount the same write fails with PermissionDenied. The file, the record in
    // memory and the count all stay as they were.
    ASSERT_TRUE(mounted.SetReadOnly(true));
    try {
        PutClientRecord(s.state, 41);
        ADD_FAILURE() << "a write-protected disk reported success";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::PermissionDenied);
    }
    EXPECT_EQ(ReadBytes(path + "/DATA401.QOR"), bytes);
    EXPECT_EQ(s.state.ClientTable[41], SampleRecord(41));
    EXPECT_EQ(s.state.RecordCount, 40);
}

// Replacing TID with another serial makes the same files look like a different disk. Verification
// fails after two prompts: "Data Disk Changed" and then "Data Disk Not Found".
TEST(VerifyDataDisk, ASwappedDiskIsRefusedWithBothMessages) {
    TempDisk disk(2);
    Station s(disk.path);
    // Another disk in the same place: same files, another serial.
    QFile::remove(disk.path + "/TID");
    WriteBytes(disk.path + "/TID", "QOR-II\nZZZZZ\nA\n");
    EXPECT_FALSE(VerifyDataDisk(s.state, s.prompts));
    ASSERT_EQ(s.prompts.asked.size(), 2u);
    EXPECT_EQ(s.prompts.asked[0].title, QStringLiteral("Data Disk Changed"));
    EXPECT_TRUE(s.prompts.asked[0].text.startsWith("Original data disk not found!\r\r"));
    EXPECT_TRUE(s.prompts.asked[0].text.endsWith("Please re-insert the original data disk and click OK."));
    EXPECT_EQ(s.prompts.asked[1].title, QStringLiteral("Data Disk Not Found"));
    EXPECT_TRUE(s.prompts.asked[1].text.endsWith("This test program will now shut down."));
}

// A record appended outside the program raises the file from 2 to 3 records, which no longer
// matches the loaded count.
TEST(VerifyDataDisk, AChangedRecordCountIsRefused) {
    TempDisk disk(2);
    Station s(disk.path);
    WriteBytes(disk.ClientFile(), ReadBytes(disk.ClientFile()) + SampleRecord(3).Bytes());
    EXPECT_FALSE(VerifyDataDisk(s.state, s.prompts));
    EXPECT_EQ(s.prompts.asked.size(), 2u);
}

// Destroying the TempDisk removes the directory the state still points at.
TEST(VerifyDataDisk, ARemovedDiskIsRefused) {
    auto disk = std::make_unique<TempDisk>(1);
    Station s(disk->path);
    disk.reset();
    EXPECT_FALSE(VerifyDataDisk(s.state, s.prompts));
}

// Slot 3 is blanked in memory only, while DATA401.QOR and RecordCount keep the two saved records.
TEST(ClearCurrentClient, BlanksOnlyTheSlotInMemory) {
    TempDisk disk(2);
    Station s(disk.path);
    const QByteArray before = ReadBytes(disk.ClientFile());
    s.state.CurrentClient = 3;
    s.state.ClientTable[3] = SampleRecord(3);
    ClearCurrentClient(s.state);
    EXPECT_TRUE(s.state.ClientTable[3].IsBlank());
    EXPECT_EQ(ReadBytes(disk.ClientFile()), before);
    EXPECT_EQ(s.state.RecordCount, 2);
}

TEST(AtomicFileWrite, TheUmaskDecidesTheModeAndALeftoverTemporaryFileIsNeverWrittenThrough) {
    QTemporaryDir dir;
    const QString path = dir.filePath("qortest.ini");
    // With umask 002 the default mode 0666 becomes 0664, while an explicit 0600 is applied as
    // given.
    const mode_t saved = ::umask(002); // as the desktop entry starts the station
    // The guard restores the umask even when an ASSERT below returns early.
    const auto restore = qScopeGuard([saved] { ::umask(saved); });
    AtomicFile::Write(path, "a");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0664u);
    AtomicFile::Write(path, "b", 0600);
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A crash left the temporary file behind, here as a link to a file the write must not touch.
    const QString other = dir.filePath("other");
    WriteBytes(other, "keep");
    // The temporary name is a link to another file. The write must replace the link rather than
    // write through it, leaving "keep" intact and no temporary file behind.
    ASSERT_TRUE(QFile::link(other, path + ".tmp~"));
    AtomicFile::Write(path, "c");
    EXPECT_EQ(ReadBytes(path), QByteArray("c"));
    EXPECT_EQ(ReadBytes(other), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo::exists(path + ".tmp~"));
}
