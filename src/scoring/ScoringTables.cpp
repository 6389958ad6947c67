/*
 * Reads the two station data files into ScoringTables and ReportTexts. ReadDataFile loads the
 * bytes, DecodeDataFile and SplitDataLines turn them into lines, and a TableReader walks those
 * lines front to back, so each parser must ask for fields and lines in exactly the order the file
 * lays them out. Every problem ends the run as a ReportError naming the file and, from the reader,
 * the line of the failing value.
 */
#include "scoring/ScoringTables.h"

#include "scoring/ScoringFiles.h"
#include "shell/Win1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

// The QString is kept beside the narrow copy so Message() returns it unchanged.
ReportError::ReportError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QString DecodeDataFile(const QByteArray& bytes) {
    // A stateless decoder treats a sequence cut off at the end as an error too, so any invalid
    // byte sends the whole file to Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) return Win1252::Decode(bytes);
    // A byte order mark decodes to U+FEFF; removing it keeps the first value of the first line
    // clean.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

QStringList SplitDataLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines.append(text.mid(start, i - start));
        // CR LF is one line end: "a\r\nb" gives "a", "b", while "a\r\rb" gives "a", "", "b".
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

QByteArray ReadDataFile(const QString& path) {
    QFile file(path);
    // Checked before opening so a missing file gets its own message.
    if (!file.exists()) throw ReportError(QStringLiteral("%1 is missing.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll does not report a failure itself, so the device error is checked afterwards.
    if (file.error() != QFileDevice::NoError)
        throw ReportError(QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    return bytes;
}

namespace {

// Front-to-back reader of a table file with the two kinds of read the layout uses: a field
// (the next comma- or line-separated value) and a whole line.
class TableReader {
public:
    TableReader(const QByteArray& bytes, QString fileName)
        : lines_(SplitDataLines(DecodeDataFile(bytes))), file_(std::move(fileName)) {}

    // A quoted value runs to the next quote, or to the line end when none closes it, and text
    // after it up to the comma is dropped; an unquoted value runs to the comma and is trimmed.
    // Example: on ` "a,b" x, 7` the first call gives a,b with column_ 9, the second gives 7 and
    // moves to the next line.
    QString Field(const QString& what) {
        if (line_ >= lines_.size()) Short(what);
        const QString& text = lines_[line_];
        const qsizetype n = text.size();
        qsizetype i = column_;
        while (i < n && IsBlank(text[i])) ++i;
        QString value;
        if (i < n && text[i] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0) {
                value = text.mid(i + 1);
                i = n;
            } else {
                value = text.mid(i + 1, close - i - 1);
                i = close + 1;
            }
            while (i < n && text[i] != QLatin1Char(',')) ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != QLatin1Char(',')) ++i;
            value = text.mid(start, i - start).trimmed();
        }
        // Taken before line_ advances, so a Fail about this value names the line it came from.
        fieldLine_ = line_;
        // A comma followed only by blanks ends the line, as a line end would.
        if (i < n) { // a comma: the next value follows it, or starts the next line
            ++i;
            qsizetype j = i;
            while (j < n && IsBlank(text[j])) ++j;
            if (j < n) {
                column_ = i;
                return value;
            }
        }
        ++line_;
        column_ = 0;
        return value;
    }

    // The line comes back as it stands, not trimmed or split at commas; headings are read this way
    // and their text is not checked.
    QString Line(const QString& what) {
        if (column_ != 0) { // the rest of a partly read line is dropped
            ++line_;
            column_ = 0;
        }
        if (line_ >= lines_.size()) Short(what);
        fieldLine_ = line_;
        return lines_[line_++];
    }

    // The pattern allows a sign and one to nine digits, so toInt cannot overflow, and "", "12.0"
    // or "1e3" are refused before the range check.
    int Number(const QString& what, int low = -32768, int high = 32767) {
        const QString text = Field(what);
        bool ok = false;
        int value = 0;
        static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]{1,9}$"));
        if (integer.match(text).hasMatch()) value = text.toInt(&ok);
        if (!ok)
            Fail(QStringLiteral("%1 should be a whole number, not \"%2\"").arg(what, text));
        if (value < low || value > high)
            Fail(QStringLiteral("%1 is %2; it must be from %3 to %4").arg(what).arg(value).arg(low).arg(high));
        return value;
    }

    // A declared length: above `bound` the file is refused; a negative one reads nothing.
    int Length(const QString& what, int bound) {
        const int n = Number(what);
        if (n > bound)
            Fail(QStringLiteral("%1 declares %2 entries; the table holds at most %3").arg(what).arg(n).arg(bound));
        // Example: with a bound of 78, a declared 78 reads 78 values and 79 throws.
        return std::max(n, 0);
    }

    [[noreturn]] void Fail(const QString& problem) const {
        // fieldLine_ counts from 0, hence the + 1.
        throw ReportError(QStringLiteral("%1, line %2: %3.").arg(file_).arg(fieldLine_ + 1).arg(problem));
    }

private:
    static bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
    [[noreturn]] void Short(const QString& what) const {
        throw ReportError(QStringLiteral("%1 is too short: it ends after line %2, where %3 should follow.")
                              .arg(file_)
                              .arg(lines_.size())
                              .arg(what));
    }

    QStringList lines_;
    QString file_;
    qsizetype line_ = 0;
    qsizetype column_ = 0;
    qsizetype fieldLine_ = 0;
};

// Entry 0 is empty so sex codes 1 and 2 index the names directly.
const char* const kSexName[] = {"", "male", "female"};

// Where("item floor", 3, "scale", 7, "column") gives "item floor (scale 3, column 7)"; without
// bName only the first pair appears.
QString Where(const char* table, int a, const char* aName, int b = 0, const char* bName = nullptr) {
    QString s = QStringLiteral("%1 (%2 %3").arg(QLatin1String(table), QLatin1String(aName)).arg(a);
    if (bName) s += QStringLiteral(", %1 %2").arg(QLatin1String(bName)).arg(b);
    return s + QLatin1Char(')');
}

} // namespace

// Each section opens with a heading line that is read but not checked; values inside a section are
// fields, so any split over lines works as long as their order holds.
ScoringTables ParseScoringTables(const QByteArray& bytes, const QString& fileName) {
    TableReader in(bytes, fileName);
    ScoringTables t;
    // Per section, key length and highest answer code: section 1 has three keys of 84 digits,
    // sections 2 and 3 five keys of 34 and 22; 84 + 34 + 22 = 140 items.
    constexpr int kSectionLength[] = {0, 84, 34, 22};
    constexpr int kHighestCode[] = {0, 2, 4, 4};

    in.Line(QStringLiteral("the heading of the significant items"));
    for (int j = 1; j <= 34; ++j)
        t.SignificantKeys[j] = in.Number(QStringLiteral("significant item %1").arg(j), 1, 140);

    in.Line(QStringLiteral("the heading of the key strings"));
    for (int section = 1; section <= 3; ++section)
        for (int code = 0; code <= kHighestCode[section]; ++code) {
            const QString what = QStringLiteral("the key string of section %1, answer %2").arg(section).arg(code);
            const QString key = in.Field(what);
            // The pattern alone accepts an empty key; the exact length check rejects it.
            static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
            if (key.size() != kSectionLength[section] || !digits.match(key).hasMatch())
                in.Fail(QStringLiteral("%1 must be %2 digits, one per item of the section")
                            .arg(what)
                            .arg(kSectionLength[section]));
            t.KeyString[section][code] = key;
        }

    // Order is sex, then norm group, then scale; each table is a declared length followed by that
    // many percentiles.
    for (int sex = 1; sex <= 2; ++sex) {
        in.Line(QStringLiteral("the heading of the %1 norms").arg(QLatin1String(kSexName[sex])));
        for (int group = 1; group <= 3; ++group)
            for (int scale = 1; scale <= 4; ++scale) {
                const QString what = QStringLiteral("the %1 norms of scale %2, norm group %3")
                                         .arg(QLatin1String(kSexName[sex]))
                                         .arg(scale)
                                         .arg(group);
                const int n = in.Length(QStringLiteral("the length of ") + what, ScoringTables::MaxPercentiles);
                auto& table = t.PercentileTable[scale][group][sex];
                for (int r = 1; r <= n; ++r)
                    table.push_back(in.Number(QStringLiteral("the percentile of raw score %1 in ").arg(r) + what, 0, 99));
            }
    }

    in.Line(QStringLiteral("the heading of the Stress Coping percentiles"));
    // Both Stress Coping blocks come sex before group in the file, but percentiles are stored
    // [group][sex] and thresholds [sex][group].
    for (int sex = 1; sex <= 2; ++sex)
        for (int group = 1; group <= 3; ++group) {
            const QString what = QStringLiteral("the %1 Stress Coping percentiles of norm group %2")
                                     .arg(QLatin1String(kSexName[sex]))
                                     .arg(group);
            const int n = in.Length(QStringLiteral("the length of ") + what, ScoringTables::MaxStressPercentiles);
            for (int k = 1; k <= n; ++k)
                t.StressPercentile[group][sex].push_back(in.Number(QStringLiteral("entry %1 of ").arg(k) + what, 0, 99));
        }

    in.Line(QStringLiteral("the heading of the Stress Coping thresholds"));
    for (int sex = 1; sex <= 2; ++sex)
        for (int group = 1; group <= 3; ++group) {
            const QString what = QStringLiteral("the %1 Stress Coping thresholds of norm group %2")
                                     .arg(QLatin1String(kSexName[sex]))
                                     .arg(group);
            const int m = in.Length(QStringLiteral("the length of ") + what, ScoringTables::MaxStressThresholds);
            for (int k = 1; k <= m; ++k)
                t.StressThreshold[sex][group].push_back(in.Number(QStringLiteral("entry %1 of ").arg(k) + what));
        }

    in.Line(QStringLiteral("the heading of the scale item lists"));
    // Only these lists are read, so ScaleItems[0] and [5] stay empty.
    for (int list : {1, 2, 3, 4, 6}) {
        const QString what = QStringLiteral("item list %1").arg(list);
        const int n = in.Length(QStringLiteral("the length of ") + what, ScoringTables::MaxScaleItems);
        for (int k = 1; k <= n; ++k)
            t.ScaleItems[list].push_back(in.Number(QStringLiteral("entry %1 of ").arg(k) + what, 1, 140));
    }
    // The floor items and item floors follow the item lists with no heading line of their own.
    for (int j = 1; j <= 43; ++j)
        t.FloorItems[j] = in.Number(QStringLiteral("floor item %1").arg(j), 1, 140);
    // Only scales 2 to 4 have floors; rows 0 and 1 stay zero.
    for (int scale = 2; scale <= 4; ++scale)
        for (int column = 1; column <= 11; ++column)
            t.ItemFloor[scale][column] = in.Number(Where("item floor", scale, "scale", column, "column"), 0, 99);

    in.Line(QStringLiteral("the heading of the Truthfulness corrections"));
    for (int scale = 2; scale <= 5; ++scale)
        for (int band = 1; band <= 9; ++band)
            t.TruthCorrection[scale][band] = in.Number(Where("Truthfulness correction", scale, "scale", band, "band"), -999, 999);
    // Anything after the last correction is not read.
    return t;
}

ReportTexts ParseReportTexts(const QByteArray& bytes, const QString& fileName) {
    TableReader in(bytes, fileName);
    ReportTexts t;
    const QString na = QStringLiteral("N/A");
    // ThreeEntryTable is not set here, as its entry 0 comes from the file like the others.
    t.GenderNames[0] = t.RaceNames[0] = t.EducationNames[0] = t.MaritalNames[0] = na;
    auto fields = [&in](auto& table, int first, int last, const char* what) {
        for (int k = first; k <= last; ++k)
            table[size_t(k)] = in.Field(QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(k));
    };
    fields(t.GenderNames, 1, 2, "gender name");
    fields(t.ThreeEntryTable, 0, 2, "entry of the three-entry table");
    fields(t.RaceNames, 1, 9, "race name");
    fields(t.EducationNames, 1, 5, "education name");
    fields(t.MaritalNames, 1, 5, "marital-status name");
    fields(t.ScaleNames, 1, 5, "scale name");
    fields(t.RangeNames, 1, 4, "risk-range name");
    fields(t.RangeLabels, 1, 4, "risk-range label");
    // The first Line call drops what is left of the line the last name ended on.
    for (int j = 1; j <= 34; ++j) t.SignificantLines[j] = in.Line(QStringLiteral("significant-item line %1").arg(j));
    for (int j = 1; j <= 88; ++j)
        t.SectionThreeLines[j] = in.Line(
            QStringLiteral("the answer line of item %1, choice %2").arg(119 + (j - 1) / 4).arg((j - 1) % 4 + 1));
    return t;
}

ScoringData LoadScoringTables(const QString& stationDir) {
    ScoringData data;
    const QString rpt = stationDir + QLatin1Char('/') + QLatin1String(ScoringFiles::ReportTexts);
    const QString b = stationDir + QLatin1Char('/') + QLatin1String(ScoringFiles::ScoringTable);
    // The texts are read first, so a missing or bad text file is reported before the scoring table
    // is opened.
    data.texts = ParseReportTexts(ReadDataFile(rpt), rpt);
    data.tables = ParseScoringTables(ReadDataFile(b), b);
    return data;
}
