#pragma once
// How report text becomes printed sheets, without a printer: the report file is cut at its
// form feeds, one sheet per piece, and a piece that holds more lines than a sheet takes at
// the normal line spacing is squeezed onto its sheet with the spacing reduced just enough.
// The report's own line count undercounts some pages, so squeezing must never be skipped:
// spilling onto an extra sheet would shift every later page.
#include "shell/ProgramState.h"

#include <QString>
#include <QStringList>
#include <vector>

inline constexpr const char* kReportFileName = "report.prn";

// The report file of the station folder as text (UTF-8, or Windows-1252 from an older
// station), with its last character dropped. Throws PlatformError when it cannot be read.
QString ReadReportFile(const ProgramState& state);

struct ReportSheet {
    QStringList lines;     // the lines of one form-feed piece, without line ends
    double lineSpacing{};  // distance between baselines, in the units given to Layout
};

class ReportPaging {
public:
    // The pieces between form feeds, in order. A final piece that is empty after the last
    // form feed is dropped (it would only feed a blank sheet).
    static QStringList Pieces(const QString& text);
    // The lines of one piece: "\n", "\r\n" and "\r" end lines; the end of the last line does
    // not start another.
    static QStringList Lines(const QString& piece);
    // Spacing that fits `lineCount` lines of font height `fontHeight` into `pageHeight`:
    // `naturalSpacing` when they fit, otherwise reduced just enough.
    static double FitSpacing(int lineCount, double naturalSpacing, double fontHeight,
                             double pageHeight);
    // One sheet per piece, each with its spacing.
    static std::vector<ReportSheet> Layout(const QString& text, double naturalSpacing,
                                           double fontHeight, double pageHeight);
};
