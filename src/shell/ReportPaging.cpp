/*
 * Turns the report file into sheets: ReadReportFile loads and decodes it, and Layout splits the
 * text at form feeds with Pieces, splits each piece into lines with Lines, and gives each sheet a
 * spacing from FitSpacing. Nothing draws here, and all measurements share the caller's unit.
 */
#include "shell/ReportPaging.h"

#include "shell/PlatformError.h"
#include "shell/Win1252.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstdio>

QString ReadReportFile(const ProgramState& state) {
    const QString path = state.StationFile(QLatin1String(kReportFileName));
    FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!f) throw PlatformError::FromErrno(errno, path);
    QByteArray bytes;
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, qsizetype(n));
    const bool failed = std::ferror(f);
    const int err = errno;
    std::fclose(f);
    if (failed) throw PlatformError::FromErrno(err, path);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sequence makes the whole file decode as Windows-1252 instead.
    if (utf8.hasError()) text = Win1252::Decode(bytes);
    if (!text.isEmpty()) text.chop(1);
    return text;
}

QStringList ReportPaging::Pieces(const QString& text) {
    QStringList pieces = text.split(QChar(12));
    // A trailing piece holding only whitespace is dropped only when another piece exists: A\fB\f
    // gives two pieces, and text with no form feed always gives one.
    if (pieces.size() > 1 && Lines(pieces.back()).join(QString()).trimmed().isEmpty())
        pieces.removeLast();
    return pieces;
}

QStringList ReportPaging::Lines(const QString& piece) {
    QString t = piece;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    // a\r\nb\r becomes a\nb\n, splits into a, b and an empty string, and the empty one is dropped.
    if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

double ReportPaging::FitSpacing(int lineCount, double naturalSpacing, double fontHeight,
                                double pageHeight) {
    if (lineCount <= 1) return naturalSpacing;
    // The last line needs its full font height; the ones before it one spacing each.
    const double fits = (pageHeight - fontHeight) / double(lineCount - 1);
    // With 61 lines, natural spacing 14, font 13 and page 800, (800 - 13) / 60 ≈ 13.12 is used;
    // the clamp at 0 covers a page shorter than the font.
    return std::max(0.0, std::min(naturalSpacing, fits));
}

std::vector<ReportSheet> ReportPaging::Layout(const QString& text, double naturalSpacing,
                                              double fontHeight, double pageHeight) {
    std::vector<ReportSheet> sheets;
    for (const QString& piece : Pieces(text)) {
        ReportSheet sheet;
        sheet.lines = Lines(piece);
        sheet.lineSpacing = FitSpacing(int(sheet.lines.size()), naturalSpacing, fontHeight, pageHeight);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}
