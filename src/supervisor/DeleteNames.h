#pragma once
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QByteArray>
#include <QString>

// Delete Names: when a data disk is done with, every client's name, social security number and
// licence number are obscured on the disk so the disk can leave the office. The other fields
// (demographics, court history, answers) stay as they were, byte for byte.

// Obscures Windows-1252 text: a space stays a space; any other byte c becomes c + 3 when c is
// odd and c + 7 when c is even ("AB 12" -> "DI 49", "ANN" -> "DUU").
// A shifted code past 255 (from 250, 252, 253, 254, 255) wraps round to the capital letters:
// 256 -> 'A', 257 -> 'B', ... 261 -> 'F'. That keeps the field printable Windows-1252 text
// that is neither a space nor a control character, so the record stays readable and its
// trimmed length does not change.
QByteArray ObscureBytes(const QByteArray& text);
// The same on text as the client table holds it (decoded Windows-1252).
QString ObscureText(const QString& text);

struct DeleteNamesResult {
    bool ran = false; // the warning was answered Yes and the disk passed its check
    int obscured = 0; // records changed (their flag was "0")
    bool completed = false; // every record was handled and "Process complete." shown
};

// Asks the "WARNING!" question, checks the data disk, then obscures Name, SSN and DLNumber of
// every record whose NamesDeleted flag is "0", sets the flag to "1" and writes the record.
// Records with any other flag are left untouched, so a second run changes nothing. A record
// that cannot be written is put back in the table as it is on the disk, and the run stops with
// a message naming the client and the cause.
DeleteNamesResult DeleteNames(ProgramState& state, PromptService& prompts);

namespace DeleteNamesMessages {
extern const QString WarningTitle;
extern const QString WarningText;
extern const QString CompleteText;
} // namespace DeleteNamesMessages
