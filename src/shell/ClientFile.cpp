/*
 * Keeps the client file and state.ClientTable in step. The file is a run of fixed-size
 * ClientRecord blocks for slots 1 to RecordCount; slot 0 is never read from it. LoadClientTable
 * fills the table from the whole file. PutClientRecord re-reads the file, checks that its length
 * still matches RecordCount, patches or appends one record and writes the whole file back through
 * AtomicFile. VerifyDataDisk compares the disk serial and the record count with those seen at
 * start, with one retry after a prompt for each.
 */
#include "shell/ClientFile.h"

#include "shell/AtomicFile.h"
#include "shell/DataDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ClientFileMessages {
namespace {
// Closing advice shared by both data disk messages.
const QString kChangeAdvice =
    QStringLiteral("If you wish to change test programs or data disks, you must first exit the ") +
    QStringLiteral("program currently running on your computer.  To exit the program, select the ") +
    QStringLiteral("Exit Application option on the Main Menu.  Wait for the disk drive light to ") +
    QStringLiteral("turn off, then change data disks and start the new program.");
}
const QString DataDiskChangedTitle = QStringLiteral("Data Disk Changed");
const QString DataDiskChangedText =
    QStringLiteral("Original data disk not found!") + "\r\r" +
    QStringLiteral("The data disk used when the program was started is no longer in the floppy drive.") +
    "\r\r" + QStringLiteral("It is VERY important that the data disk not be removed or changed ") +
    QStringLiteral("while the program is running.  Corruption of the client database ") +
    QStringLiteral("may occur, possibly making the data disk unusable.") + "\r\r" + kChangeAdvice +
    "\r\r" + QStringLiteral("Please re-insert the original data disk") + QStringLiteral(" and click OK.");
const QString DataDiskNotFoundTitle = QStringLiteral("Data Disk Not Found");
const QString DataDiskNotFoundText =
    QStringLiteral("Original data disk still not found!") + "\r\r" +
    QStringLiteral("The data disk used when the program was started is not in the floppy drive.") +
    "\r\r" + QStringLiteral("The test program must be closed and re-opened to use a different data disk.") +
    "\r\r" + kChangeAdvice + "\r\r" + QStringLiteral("This test program will now shut down.");
} // namespace ClientFileMessages

ClientFileDamaged::ClientFileDamaged(const QString& path, const QString& problem)
    : PlatformError(ErrorNumber::PathFileAccess,
                    QStringLiteral("The client file %1 cannot be used: %2. It was not changed.")
                        .arg(QDir::toNativeSeparators(path), problem)) {}

namespace {

// A missing file returns an empty array with *missing set instead of throwing; any other open or
// read failure throws with its errno. The buffer is the size fstat reports, if between 1 byte and
// 16 MiB, plus 4096, and it doubles whenever a read fills it. A 300-byte file reads into 4396
// bytes, gets 300 and then 0, and is cut to 300.
QByteArray ReadWholeFile(const QString& path, bool* missing) {
    *missing = false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            *missing = true;
            return {};
        }
        throw PlatformError::FromErrno(errno, path);
    }
    // One read of the size the file says it has, then reads until the end in case it grew.
    struct stat st;
    const qsizetype expected = ::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < (1 << 24)
                                   ? qsizetype(st.st_size)
                                   : 0;
    QByteArray bytes(expected + 4096, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, size_t(bytes.size() - used));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            throw PlatformError::FromErrno(err, path);
        }
        used += n;
    }
    bytes.truncate(used);
    ::close(fd);
    return bytes;
}

} // namespace

int ClientFileRecordCount(const QString& path) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // A missing file in an existing directory counts as 0 records; if the directory is missing
        // too, the errno is thrown.
        if (errno == ENOENT && QFileInfo(QFileInfo(path).absolutePath()).isDir()) return 0;
        throw PlatformError::FromErrno(errno, path);
    }
    // Rounded to the nearest whole record, halves away from zero: a size of 2.4 records counts as
    // 2 and 2.5 as 3.
    return int(std::lround(double(st.st_size) / ClientRecord::Size));
}

void LoadClientTable(ProgramState& state) {
    bool missing = false;
    // A missing file gives no bytes and so loads as an empty table.
    const QByteArray bytes = ReadWholeFile(state.ClientFilePath, &missing);
    if (bytes.size() % ClientRecord::Size != 0)
        throw ClientFileDamaged(state.ClientFilePath,
                                QStringLiteral("its length of %1 bytes is not a whole number of "
                                               "%2-byte client records")
                                    .arg(bytes.size())
                                    .arg(ClientRecord::Size));
    const int count = int(bytes.size() / ClientRecord::Size);
    if (count > ProgramState::MaxClients)
        throw ClientFileDamaged(state.ClientFilePath,
                                QStringLiteral("it holds %1 client records, more than the %2 a "
                                               "data disk can hold")
                                    .arg(count)
                                    .arg(ProgramState::MaxClients));
    // Slot 0 and every slot after count, up to MaxClients, are cleared, so nothing stays from an
    // earlier load; ClientTable needs MaxClients + 1 entries.
    for (int n = 0; n <= ProgramState::MaxClients; ++n) {
        if (n >= 1 && n <= count)
            state.ClientTable[size_t(n)].Assign(bytes.constData() + (n - 1) * ClientRecord::Size);
        else
            state.ClientTable[size_t(n)].Clear();
    }
    state.RecordCount = int16_t(count);
    state.CurrentClient = count > 0 ? 1 : 0;
}

// slot may be any existing record or the one just after the last, up to MaxClients. With
// RecordCount 4, slot 3 replaces the bytes at offset 2 × Size and slot 5 is appended.
void PutClientRecord(ProgramState& state, int slot) {
    if (slot < 1 || slot > ProgramState::MaxClients || slot > state.RecordCount + 1)
        throw PlatformError(ErrorNumber::BadFileName,
                            QStringLiteral("Client record %1 is outside the client file").arg(slot));
    bool missing = false;
    QByteArray bytes = ReadWholeFile(state.ClientFilePath, &missing);
    const qsizetype expected = qsizetype(state.RecordCount) * ClientRecord::Size;
    // A missing file reads as empty, which passes only while RecordCount is 0, so the first record
    // of a new disk can be written.
    if (bytes.size() != expected)
        throw ClientFileDamaged(state.ClientFilePath,
                                QStringLiteral("it changed on the disk while the station ran "
                                               "(%1 bytes where %2 were expected)")
                                    .arg(bytes.size())
                                    .arg(expected));
    const QByteArray record = state.ClientTable[size_t(slot)].Bytes();
    if (slot == state.RecordCount + 1)
        bytes.append(record);
    else
        bytes.replace((slot - 1) * ClientRecord::Size, ClientRecord::Size, record);
    AtomicFile::Write(state.ClientFilePath, bytes);
    // RecordCount grows only after the write succeeds, so a failed write leaves the count as it
    // was.
    if (slot == state.RecordCount + 1) state.RecordCount = int16_t(slot);
}

void ClearCurrentClient(ProgramState& state) {
    if (state.CurrentClient >= 0 && state.CurrentClient <= ProgramState::MaxClients)
        state.Current().Clear();
}

// Has no effect in edit mode; otherwise the current slot is emptied and slot 1 becomes current.
void ForgetNewClient(ProgramState& state) {
    if (state.EditMode) return;
    ClearCurrentClient(state);
    state.CurrentClient = 1;
}

// The serial is checked first, then the record count, and each check runs at most twice. A
// mismatch shows Data Disk Changed and checks again; a second mismatch shows Data Disk Not Found
// and returns false.
bool VerifyDataDisk(ProgramState& state, PromptService& prompts) {
    using namespace ClientFileMessages;
    using I = PromptService::Icon;
    if (ReadDiskSerial(state, prompts) != state.StartDiskSerial) {
        prompts.Show(DataDiskChangedTitle, DataDiskChangedText, I::Error);
        if (ReadDiskSerial(state, prompts) != state.StartDiskSerial) {
            prompts.Show(DataDiskNotFoundTitle, DataDiskNotFoundText, I::Error);
            return false;
        }
    }
    // A PlatformError becomes -1, which no count set by LoadClientTable or PutClientRecord can
    // equal, so an unreadable file fails the check.
    auto count = [&]() -> int {
        try {
            return ClientFileRecordCount(state.ClientFilePath);
        } catch (const PlatformError& e) {
            return -1;
        }
    };
    if (count() != state.RecordCount) {
        prompts.Show(DataDiskChangedTitle, DataDiskChangedText, I::Error);
        if (count() != state.RecordCount) {
            prompts.Show(DataDiskNotFoundTitle, DataDiskNotFoundText, I::Error);
            return false;
        }
    }
    return true;
}
