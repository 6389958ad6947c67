#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// A paragraph file holds one paragraph per heading: the lines after a line whose whole text
// equals the heading, up to (not including) a line "END".

// The paragraph under `heading` in the text of a paragraph file. Throws ReportError naming
// `fileName` when the heading is not there or the paragraph has no "END" line.
QStringList ReadParagraph(const QByteArray& bytes, const QString& heading, const QString& fileName);
// Every line up to a line "END" (INVAL.TXT).
QStringList ReadUpToEnd(const QByteArray& bytes, const QString& fileName);

// Where the composer finds paragraphs: (file name in the station folder, heading) -> lines;
// an empty heading means the lines from the top up to "END".
using ParagraphSource = std::function<QStringList(const char* fileName, const QString& heading)>;

// Reads paragraph files from a station folder, each file read once per source.
ParagraphSource StationParagraphs(const QString& stationDir);
