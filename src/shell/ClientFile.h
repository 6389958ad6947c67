#pragma once
#include "shell/PlatformError.h"
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

// The client file DATA401.QOR on the data disk: record n (1..51) at byte (n - 1) * 259, no
// header. The whole file is read at once into the client table; records are written back one
// at a time, and only after VerifyDataDisk.

inline constexpr const char* kClientFileName = "DATA401.QOR";

// The file is there but is not a client file this station can use (its length is not a whole
// number of records, or it holds more than 51). The file is never changed then.
class ClientFileDamaged : public PlatformError {
public:
    ClientFileDamaged(const QString& path, const QString& problem);
};

// Reads the whole client file into the table; sets RecordCount and CurrentClient (1, or 0
// for an empty disk). A missing file is an empty disk (it is created by the first write).
// Throws PlatformError, or ClientFileDamaged; the state is unchanged then.
void LoadClientTable(ProgramState& state);

// Writes slot `slot` as record `slot`. Slot RecordCount + 1 appends the new client, and
// RecordCount grows to it once the write succeeded. The file is replaced whole through a
// temporary file, so a failed write (full or write-protected disk) leaves it exactly as it
// was; the record stays in the table. Throws PlatformError.
void PutClientRecord(ProgramState& state, int slot);

// Blanks the current slot in memory. Nothing is written.
void ClearCurrentClient(ProgramState& state);

// A new client that was never written is forgotten: its slot blanked and client 1 current
// again. An edited client (EditMode) is left as it is.
void ForgetNewClient(ProgramState& state);

// True when the disk is still the one accepted at start-up and its file still holds
// RecordCount records; otherwise shows "Data Disk Changed" / "Data Disk Not Found".
bool VerifyDataDisk(ProgramState& state, PromptService& prompts);

// Number of records the client file at `path` holds now (length / 259 rounded); 0 when
// missing. Throws PlatformError when it cannot be examined.
int ClientFileRecordCount(const QString& path);

namespace ClientFileMessages {
extern const QString DataDiskChangedTitle;
extern const QString DataDiskChangedText;
extern const QString DataDiskNotFoundTitle;
extern const QString DataDiskNotFoundText;
} // namespace ClientFileMessages
