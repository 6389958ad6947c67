/*
 * Reads and writes single keys of profile-format settings files, handled as lists of lines.
 * ReadLines turns the file into lines and records its line-end style, and SectionName and KeyName
 * classify each line. ReadValue returns the first matching key inside a matching section.
 * WriteProfileString edits the line list in place and writes it back whole through AtomicFile.
 */
#include "shell/IniFile.h"

#include "shell/AtomicFile.h"
#include "shell/PlatformError.h"

#include <QFile>
#include <QStringList>

namespace IniFile {
namespace {

struct Lines {
    QStringList lines;
    QString eol = QStringLiteral("\n");
    bool endsWithEol = true;
};

Lines ReadLines(const QString& path) {
    Lines out;
    QFile f(path);
    // A missing or unreadable file gives no lines, LF line ends and endsWithEol true, the same as
    // an empty file.
    if (!f.open(QIODevice::ReadOnly)) return out;
    QString text = QString::fromUtf8(f.readAll());
    // The line-end style becomes CR LF when any CR LF occurs, and lines are then split on CR LF
    // and lone CR alike. For example, "[A]\r\nx=1\r\n" gives the lines "[A]" and "x=1" with eol CR
    // LF.
    if (text.contains(QLatin1String("\r\n"))) out.eol = QStringLiteral("\r\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    out.endsWithEol = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    if (!text.isEmpty()) out.lines = text.split(QLatin1Char('\n'));
    return out;
}

// The name of a "[name]" line, or nothing.
std::optional<QString> SectionName(const QString& line) {
    QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return std::nullopt;
    // Text after the first "]" is ignored: "[ Data ] ; note" names the section Data.
    int close = t.indexOf(QLatin1Char(']'));
    if (close < 0) return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

// The key of a "key=value" line, or nothing (comments and lines without "=").
std::optional<QString> KeyName(const QString& line) {
    QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';'))) return std::nullopt;
    int eq = t.indexOf(QLatin1Char('='));
    // eq <= 0 also rejects a line that starts with "=", since it has no key.
    if (eq <= 0) return std::nullopt;
    return t.left(eq).trimmed();
}

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

std::optional<QString> ReadValue(const QString& path, const QString& section, const QString& key) {
    const Lines file = ReadLines(path);
    bool inSection = false;
    for (const QString& line : file.lines) {
        if (auto name = SectionName(line)) {
            // A later header with the same name turns matching on again, so a section split in two
            // is searched in both parts.
            inSection = Same(*name, section);
            continue;
        }
        if (!inSection) continue;
        auto k = KeyName(line);
        if (!k || !Same(*k, key)) continue;
        QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

QString GetProfileString(const QString& path, const QString& section, const QString& key,
                         const QString& defaultValue, int bufferSize) {
    QString value = ReadValue(path, section, key).value_or(defaultValue);
    // A bufferSize of 6 keeps 5 characters; a bufferSize of 0 or less gives an empty string.
    return value.left(std::max(0, bufferSize - 1));
}

void WriteProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value) {
    Lines file = ReadLines(path);
    const QString newLine = key + QLatin1Char('=') + value;
    int sectionStart = -1;
    int lastInSection = -1; // last non-blank line of the section
    bool written = false;
    for (int i = 0; i < file.lines.size() && !written; ++i) {
        const QString& line = file.lines[i];
        if (auto name = SectionName(line)) {
            if (sectionStart >= 0) break; // the next section: our section ended
            // lastInSection starts at the header, so a key added to an empty section goes directly
            // below it.
            if (Same(*name, section)) sectionStart = lastInSection = i;
            continue;
        }
        if (sectionStart < 0) continue;
        if (!line.trimmed().isEmpty()) lastInSection = i;
        if (auto k = KeyName(line); k && Same(*k, key)) {
            if (line == newLine) return; // unchanged: every write is a durable replace, so none
            // The comparison above is exact text, so "x = 1" counts as changed and is rewritten as
            // "x=1"; only the first matching key line is replaced.
            file.lines[i] = newLine;
            written = true;
        }
    }
    if (!written) {
        if (sectionStart >= 0) {
            // Inserting after the last non-blank line keeps the blank lines that separate this
            // section from the next one below the new key.
            file.lines.insert(lastInSection + 1, newLine);
        } else {
            if (!file.lines.isEmpty() && !file.lines.back().trimmed().isEmpty())
                file.lines.append(QString());
            file.lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
            file.lines.append(newLine);
        }
    }
    // A line end is always written after the last line.
    QString text = file.lines.join(file.eol) + file.eol;
    AtomicFile::Write(path, text.toUtf8());
}

} // namespace IniFile
