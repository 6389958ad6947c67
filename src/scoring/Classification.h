#pragma once
#include "scoring/Scoring.h"

#include <QString>
#include <QStringList>

// The classification paragraph of the report: the computed classification (ScoreResult) put
// into words, then cut into justified lines.
namespace Classification {

// The three omission lines, when some criterion had every item unanswered.
QStringList OmissionLines();
// The whole paragraph as one text (only meaningful without omissions).
QString ParagraphText(const ScoreResult& r);
// The paragraph cut into lines of at most 71 characters, each line after the first beginning
// with one space, lines of 56 to 70 characters justified to 71.
QStringList CutIntoLines(const QString& text);

} // namespace Classification

// Cutting and justifying of report paragraphs, shared by the classification paragraph and
// the Alcohol and Drugs paragraphs.
namespace ParagraphLayout {
// Widens a line by doubling spaces from its right end leftwards (never the first character),
// again from the end as often as needed, until it is `target` characters long. A line
// with no space after its first character is left as it is.
QString Justify(QString line, int target);
// The Alcohol and Drugs paragraphs: lines of at most 70, the space at a cut dropped; lines of
// 56 to 69 characters justified to 70.
QStringList CutScaleParagraph(const QString& text);
} // namespace ParagraphLayout
