/*
 * Reads named paragraphs from the station's data files. The bytes are decoded and split into
 * lines, the heading is found by an exact whole-line match, and lines are collected up to the
 * first "END" after it. StationParagraphs returns a ParagraphSource closure that caches each
 * file's bytes by full path in a shared map, so copies of the same source share one cache and each
 * file is read once.
 */
#include "scoring/Paragraphs.h"

#include "scoring/ScoringTables.h"

#include <map>
#include <memory>

namespace {

// Collection stops at the first "END" at or after `from`. If none is found it throws, with a
// message that names the heading only when one was given.
QStringList LinesUpToEnd(const QStringList& lines, qsizetype from, const QString& fileName, const QString& heading) {
    QStringList paragraph;
    for (qsizetype i = from; i < lines.size(); ++i) {
        if (lines[i] == QLatin1String("END")) return paragraph;
        paragraph.append(lines[i]);
    }
    if (heading.isEmpty())
        throw ReportError(QStringLiteral("%1 has no line \"END\" closing its text.").arg(fileName));
    throw ReportError(QStringLiteral("%1: the paragraph \"%2\" has no line \"END\" after it.").arg(fileName, heading));
}

} // namespace

QStringList ReadParagraph(const QByteArray& bytes, const QString& heading, const QString& fileName) {
    const QStringList lines = SplitDataLines(DecodeDataFile(bytes));
    // indexOf returns the first exact match, so a later duplicate heading is never reached.
    const qsizetype at = lines.indexOf(heading);
    if (at < 0)
        throw ReportError(QStringLiteral("%1 has no paragraph headed \"%2\".").arg(fileName, heading));
    return LinesUpToEnd(lines, at + 1, fileName, heading);
}

QStringList ReadUpToEnd(const QByteArray& bytes, const QString& fileName) {
    return LinesUpToEnd(SplitDataLines(DecodeDataFile(bytes)), 0, fileName, QString());
}

ParagraphSource StationParagraphs(const QString& stationDir) {
    auto cache = std::make_shared<std::map<QString, QByteArray>>();
    return [stationDir, cache](const char* fileName, const QString& heading) {
        const QString path = stationDir + QLatin1Char('/') + QLatin1String(fileName);
        auto it = cache->find(path);
        // ReadDataFile runs only the first time a path is requested; later calls decode the cached
        // bytes again.
        if (it == cache->end()) it = cache->emplace(path, ReadDataFile(path)).first;
        return heading.isEmpty() ? ReadUpToEnd(it->second, path) : ReadParagraph(it->second, heading, path);
    };
}
