// The paragraph reader and the paragraph cutting against arbitrary paragraph files: the first
// line of the input is the heading sought. Lines never grow past their widths and the cutting
// always ends.
#include "scoring/Classification.h"
#include "scoring/Paragraphs.h"
#include "scoring/ScoringTables.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = bytes.indexOf('\n');
    const QString heading = QString::fromUtf8(cut < 0 ? bytes : bytes.left(cut));
    const QByteArray file = cut < 0 ? QByteArray() : bytes.mid(cut + 1);
    QStringList lines;
    try {
        lines = ReadParagraph(file, heading, QStringLiteral("QORVDAL.TXT"));
    } catch (const ReportError&) {
        try {
            lines = ReadUpToEnd(file, QStringLiteral("INVAL.TXT"));
        } catch (const ReportError&) {
            lines = SplitDataLines(DecodeDataFile(file));
        }
    }
    QString text;
    for (const QString& l : lines) text += l + QLatin1Char(' ');
    for (const QString& l : ParagraphLayout::CutScaleParagraph(text))
        if (l.size() > 70) __builtin_trap();
    for (const QString& l : Classification::CutIntoLines(QStringLiteral("DEPENDENCY: ") + text))
        if (l.size() > 71) __builtin_trap();
    return 0;
}
