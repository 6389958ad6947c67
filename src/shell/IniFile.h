#pragma once
#include <QString>
#include <optional>

// Settings files in the Windows profile format: "[Section]" lines and "key=value" lines.
// Sections and keys match without regard to case; every other line (comments, blank lines,
// lines without "=") is kept as it is when a key is written. A missing file reads as empty.
namespace IniFile {

// The value of Section/key trimmed of blanks (and of one pair of enclosing quotes), or nothing
// when the file, the section or the key is missing.
std::optional<QString> ReadValue(const QString& path, const QString& section, const QString& key);

// GetPrivateProfileString: the value, or defaultValue when missing, cut to bufferSize - 1
// characters (the buffer's last place holds the terminator).
QString GetProfileString(const QString& path, const QString& section, const QString& key,
                         const QString& defaultValue, int bufferSize);

// WritePrivateProfileString: replaces the key's line in place, or adds it at the end of its
// section, or adds the section at the end of the file. Keeps the file's line ends (CR LF or
// LF). The file is replaced whole, so a failed write leaves the old one; a line that already
// reads key=value is left and nothing is written. Throws PlatformError.
void WriteProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value);

} // namespace IniFile
