// Fault injection on the client file: every write the station makes to it (changing a client
// of a full file, appending the 51st client) is cut at every byte, both as a failed write (a
// full or pulled disk) and as the station dying mid-write (power cut). Afterwards the file
// must read back as the old file or the new one — never a mixed record, a short file, or a
// lost client — and the station must be able to write again.
#include "shell/AtomicFile.h"
#include "shell/ClientFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The station's state with the disk's client file loaded, as after start-up. The writes
// under test need nothing else of it.
ProgramState Loaded(const QString& diskPath) {
    ProgramState state;
    state.DataDiskPath = diskPath;
    state.ClientFilePath = diskPath + "/DATA401.QOR";
    LoadClientTable(state);
    return state;
}

struct Write {
    const char* what;
    int recordsBefore; // clients on the disk before the write
    int slot;          // the slot written
};
// The two kinds of write, each on the largest file it meets: a change of a client in the
// middle of a full file, and the append that fills it.
const Write kWrites[] = {{"change client 26 of 51", 51, 26}, {"append client 51", 50, 51}};

ClientRecord Changed(int slot) {
    ClientRecord r = SampleRecord(slot);
    r.Set(Field::Name, QStringLiteral("CHANGED %1").arg(slot));
    for (int item = 1; item <= 140; ++item) r.SetAnswer(item, QChar(u'1' + item % 4));
    return r;
}

// Reloads the disk as the next start-up would and says which file it found: "old", "new"
// or what is wrong.
QString Found(const QString& diskPath, const QByteArray& before, const QByteArray& after) {
    const QByteArray bytes = ReadBytes(diskPath + "/DATA401.QOR");
    ProgramState fresh;
    fresh.ClientFilePath = diskPath + "/DATA401.QOR";
    try {
        LoadClientTable(fresh);
    } catch (const PlatformError& e) {
        return "unreadable: " + e.Description();
    }
    if (bytes == before && fresh.RecordCount * ClientRecord::Size == before.size()) return "old";
    if (bytes == after && fresh.RecordCount * ClientRecord::Size == after.size()) return "new";
    return QStringLiteral("a mix of %1 bytes (old %2, new %3)").arg(bytes.size()).arg(before.size()).arg(after.size());
}

class ClientFileFaults : public ::testing::TestWithParam<Write> {
protected:
    void SetUp() override {
        const Write& w = GetParam();
        disk = std::make_unique<TempDisk>(w.recordsBefore);
        before = ReadBytes(disk->ClientFile());
        after = before.left(qint64(w.slot - 1) * ClientRecord::Size) + Changed(w.slot).Bytes() +
                before.mid(qint64(w.slot) * ClientRecord::Size);
        ASSERT_EQ(after.size(), 51 * ClientRecord::Size);
    }
    void TearDown() override { AtomicFile::SetWriteGateForTesting({}); }

    std::unique_ptr<TempDisk> disk;
    QByteArray before, after;
};

// Every byte: the write stops there and fails, as on a full disk or a stick pulled out.
TEST_P(ClientFileFaults, AWriteCutAtAnyByteKeepsTheOldFileAndTheClient) {
    const Write& w = GetParam();
    ProgramState state = Loaded(disk->path);
    state.ClientTable[size_t(w.slot)] = Changed(w.slot);
    int reportedSuccess = 0;
    for (qint64 cut = 0; cut < after.size(); ++cut) {
        AtomicFile::SetWriteGateForTesting([cut](qint64 offset, qint64 length) {
            return std::clamp<qint64>(cut - offset, 0, length);
        });
        try {
            PutClientRecord(state, w.slot);
            ++reportedSuccess;
        } catch (const PlatformError&) {
        }
        const QString found = Found(disk->path, before, after);
        if (found != "old") {
            ADD_FAILURE() << w.what << ", cut at byte " << cut << ": " << found.toStdString();
            return;
        }
        ASSERT_EQ(state.RecordCount, w.recordsBefore) << "cut at " << cut;
        ASSERT_EQ(state.ClientTable[size_t(w.slot)], Changed(w.slot)) << "the client was lost from memory";
    }
    EXPECT_EQ(reportedSuccess, 0) << "a cut write was reported as written";
    EXPECT_EQ(QDir(disk->path).entryList(QDir::Files).size(), 2) << "a temporary file was left on the disk";

    // The disk comes back: the same client is written whole.
    AtomicFile::SetWriteGateForTesting({});
    PutClientRecord(state, w.slot);
    EXPECT_EQ(Found(disk->path, before, after), "new");
    EXPECT_EQ(state.RecordCount, 51);
}

// The station dies with the write cut at a byte (a power cut): a child process writes and is
// killed there, leaving its half-written temporary file. The next start-up must find the old
// file whole and write the client over the leftover. Every byte of the first and the written
// record, and a stride through the rest, keep the many processes within seconds.
TEST_P(ClientFileFaults, TheStationDyingMidWriteLeavesTheOldFile) {
    const Write& w = GetParam();
    const qint64 recordStart = qint64(w.slot - 1) * ClientRecord::Size;
    std::vector<qint64> cuts;
    for (qint64 cut = 0; cut < after.size(); ++cut)
        if (cut < ClientRecord::Size || (cut >= recordStart && cut <= recordStart + ClientRecord::Size) || cut % 97 == 0)
            cuts.push_back(cut);
    cuts.push_back(after.size()); // every byte written, before the file is flushed and renamed
    const QByteArray temp = QFile::encodeName(disk->ClientFile()) + ".tmp~";
    ProgramState state = Loaded(disk->path);
    state.ClientTable[size_t(w.slot)] = Changed(w.slot);
    for (qint64 cut : cuts) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const QByteArray& bytes = after;
            AtomicFile::SetWriteGateForTesting([&](qint64 offset, qint64) -> qint64 {
                // What reached the temporary file when the power went.
                const int fd = ::open(temp.constData(), O_WRONLY);
                if (fd >= 0 && cut > offset) (void)!::write(fd, bytes.constData() + offset, size_t(cut - offset));
                ::_exit(0);
            });
            PutClientRecord(state, w.slot);
            ::_exit(3); // the gate did not run
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "cut at " << cut;
        const QString found = Found(disk->path, before, after);
        ASSERT_EQ(found, "old") << w.what << ", died at byte " << cut;
    }
    ASSERT_EQ(ReadBytes(QFile::decodeName(temp)).size(), after.size()) << "the last child left its temporary file";

    ProgramState restarted = Loaded(disk->path);
    EXPECT_EQ(restarted.RecordCount, w.recordsBefore);
    restarted.ClientTable[size_t(w.slot)] = Changed(w.slot);
    PutClientRecord(restarted, w.slot);
    EXPECT_EQ(Found(disk->path, before, after), "new");
    EXPECT_FALSE(QFile::exists(QFile::decodeName(temp)));
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, ClientFileFaults, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return info.param.slot == 51 ? "Append" : "Change"; });

} // namespace
