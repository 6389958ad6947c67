#pragma once
#include "shell/ProgramState.h"

#include <QString>

// The station's settings, in qortest.ini in the station folder. Keys and sizes are the
// original station's, so a settings file carried over keeps working. Writers throw
// PlatformError when the file cannot be written.
namespace Settings {

// Settings/NumLock: on when the value (up to 9 characters, default "True") begins with "Tru".
bool ReadNumLockSetting(const ProgramState& state);
void WriteNumLockSetting(const ProgramState& state, bool on);

// Path/SndPath, at most 49 characters, trimmed. Missing: the station folder.
QString GetINISndPath(const ProgramState& state);

// Path/FilePath, at most 49 characters, trimmed. Missing: empty, meaning no remembered disk.
QString ReadDataDiskSetting(const ProgramState& state);
void WriteDataDiskSetting(const ProgramState& state, const QString& path);

// Options/SystemDB: written at every start-up (the station folder + "/zavore.mda"); kept for
// installations that share the settings file with the original station.
void WriteSystemDbSetting(const ProgramState& state);

} // namespace Settings
