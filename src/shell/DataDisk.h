#pragma once
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QString>
#include <functional>
#include <optional>

// Paths are shown as they are: a Linux path in capitals would name another folder.
// A data disk is a folder (normally the root of a USB stick) holding:
//   TID           line 1 the marker "QOR-II", line 2 the disk's 5-character serial number,
//                 line 3 the one-character publisher variant;
//   DATA401.QOR   the client file;
// and, for a moment during acceptance, "checkWriteTest" to prove the disk is writable.
// Disks written by another system may show these names in another case; they are found
// whatever their case.

inline constexpr const char* kDiskMarker = "QOR-II";
inline constexpr const char* kTidFileName = "TID";
inline constexpr const char* kWriteTestFileName = "checkWriteTest";
// The variant letter of the first publisher identity; any other letter selects the second.
inline constexpr char kFirstPublisherVariant = 'A';

// The path of `name` in `dir`, matched without regard to case; dir/name when none exists.
QString FindDiskFile(const QString& dir, const QString& name);

struct DiskIdentity {
    QString marker;  // first line, trimmed
    QString serial;  // second line, trimmed
    QChar variant;   // first character of the third line, or null
};
// Parses the text of a TID file.
DiskIdentity ParseDiskIdentity(const QByteArray& text);

// Tries to accept the disk at `path`: loads its client table, checks its identification and
// that it can be written, reads the publisher variant. Shows "This is not a ... data disk."
// for a foreign disk. Throws PlatformError (permission denied for a write-protected disk).
bool AcceptDataDisk(ProgramState& state, const QString& path, PromptService& prompts);

// The serial number of the disk at DataDiskPath, or empty when the disk is not there.
QString ReadDiskSerial(const ProgramState& state, PromptService& prompts);

enum class DiskSelection {
    Accepted,     // a disk was accepted; its table is loaded
    KeptPrevious, // from the menu: the selection failed and the previous disk is back
    EndProgram,   // the program must end (at start-up, or the previous disk is gone)
};

// Finds and accepts a data disk. `chooseDrive` shows the drive-selection window and returns
// its NewDrive (empty when the user changed nothing).
DiskSelection SelectDataDisk(ProgramState& state, bool startUp, PromptService& prompts,
                             const std::function<QString()>& chooseDrive);

// Makes a new data disk in `dir` (created if missing): a TID with a fresh random serial and an
// empty client file. Refuses a folder that already holds a data disk or a client file.
// Throws PlatformError.
QString InitDataDisk(const QString& dir, QChar variant);

namespace DataDiskMessages {
extern const QString DataDiskErrorTitle;
QString NoTestInformation(const QString& candidate);
extern const QString SelectUnsuccessful;
extern const QString WriteProtected;
extern const QString NotADataDisk;
extern const QString ReloadFailed;
} // namespace DataDiskMessages
