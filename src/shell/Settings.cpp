/*
 * Reads and writes the station's settings through IniFile, at the path ProgramState gives, under
 * the sections Path, Settings and Options.
 */
#include "shell/Settings.h"

#include "shell/IniFile.h"

namespace Settings {
namespace {
constexpr int kPathBuffer = 50; // 49 characters + terminator
constexpr int kNumLockBuffer = 10;

QString ReadPath(const ProgramState& state, const char* key, const QString& missing) {
    auto value = IniFile::ReadValue(state.SettingsPath(), QStringLiteral("Path"), QLatin1String(key));
    if (!value) return missing;
    // The value is cut to 49 characters before trimming, so leading spaces count toward the limit:
    // a 60-character value keeps only its first 49.
    return value->left(kPathBuffer - 1).trimmed();
}
} // namespace

bool ReadNumLockSetting(const ProgramState& state) {
    QString v = IniFile::GetProfileString(state.SettingsPath(), QStringLiteral("Settings"),
                                          QStringLiteral("NumLock"), QStringLiteral("True"),
                                          kNumLockBuffer);
    // The comparison is case-sensitive: True turns it on, while true, TRUE or False turn it off; a
    // missing key reads as True.
    return v.left(3) == QLatin1String("Tru");
}

void WriteNumLockSetting(const ProgramState& state, bool on) {
    IniFile::WriteProfileString(state.SettingsPath(), QStringLiteral("Settings"),
                                QStringLiteral("NumLock"),
                                on ? QStringLiteral("True") : QStringLiteral("False"));
}

QString GetINISndPath(const ProgramState& state) {
    // A missing key yields the station folder unchanged; a present but empty key yields an empty
    // string.
    return ReadPath(state, "SndPath", state.StationDir);
}

QString ReadDataDiskSetting(const ProgramState& state) {
    return ReadPath(state, "FilePath", QString());
}

void WriteDataDiskSetting(const ProgramState& state, const QString& path) {
    IniFile::WriteProfileString(state.SettingsPath(), QStringLiteral("Path"), QStringLiteral("FilePath"), path);
}

void WriteSystemDbSetting(const ProgramState& state) {
    IniFile::WriteProfileString(state.SettingsPath(), QStringLiteral("Options"), QStringLiteral("SystemDB"),
                   state.StationFile(QStringLiteral("zavore.mda")));
}

} // namespace Settings
