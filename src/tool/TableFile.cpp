/*
 * Parses a scoring table file in one pass with TableReader, reading tables in fixed order. Each
 * block is preceded by a caption line that Line() skips. Lengths declared in the file are checked
 * only against upper bounds, and the line range of the norm block is recorded so it can be
 * rewritten. Point and reachable-score helpers derive maxima from the parsed keys, lists and
 * corrections.
 */
#include "tool/TableFile.h"

#include "scoring/ScoringTables.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

using namespace TableFileLayout;

QStringList ReadDataLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot be read");
    // The bytes are decoded and split by the same helpers the station uses.
    return SplitDataLines(DecodeDataFile(f.readAll()));
}

namespace {
bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
} // namespace

// The two kinds of read of the table files: a field (the next comma- or line-separated value,
// quotes removed) and a whole line. Throws with the line number when the file ends early.
QString TableReader::Field() {
    // Moves to the next line if a previous field left the column at or past the end of the current
    // one.
    if (col_ > 0 && line_ < lines_.size() && col_ >= lines_[line_].size()) { ++line_; col_ = 0; }
    if (line_ >= lines_.size()) throw std::runtime_error("the file ends early");
    const QString& l = lines_[line_];
    int i = col_;
    while (i < l.size() && IsBlank(l[i])) ++i;
    QString value;
    if (i < l.size() && l[i] == QLatin1Char('"')) {
        // An unclosed quote takes the rest of the line; text between a closing quote and the next
        // comma is dropped.
        int close = l.indexOf(QLatin1Char('"'), i + 1);
        if (close < 0) close = int(l.size());
        value = l.mid(i + 1, close - i - 1);
        i = close + 1;
        while (i < l.size() && l[i] != QLatin1Char(',')) ++i;
    } else {
        int end = i;
        while (end < l.size() && l[end] != QLatin1Char(',')) ++end;
        // Unquoted values run to the next comma and are trimmed.
        value = l.mid(i, end - i).trimmed();
        i = end;
    }
    // For "1, 2,  " reading 2 stops at the trailing comma; only blanks follow, so the next field
    // comes from the next line.
    if (i < l.size()) { // a comma: the next value follows it, or (only blanks left) starts the next line
        int j = i + 1;
        while (j < l.size() && IsBlank(l[j])) ++j;
        if (j < l.size()) {
            col_ = i + 1;
            return value;
        }
    }
    ++line_;
    col_ = 0;
    return value;
}

int TableReader::Number(const QString& what) {
    // The line number is taken before Field, which may advance to the next line.
    const int at = LineNumber();
    const QString v = Field();
    // As the station reads a number: optional sign, one to nine digits, a 16-bit value.
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    bool ok = false;
    // The regex caps the length at nine digits so toInt cannot overflow; "40000" passes the regex
    // but fails the 16-bit range, and "3.5" or an empty field fails the regex.
    const int n = integer.match(v).hasMatch() ? v.toInt(&ok) : 0;
    if (!ok || n < -32768 || n > 32767)
        throw std::runtime_error(QStringLiteral("line %1: %2 \"%3\" is not a whole number")
                                     .arg(at).arg(what, v).toStdString());
    return n;
}

QString TableReader::Line() {
    // A line partly consumed by Field reads is abandoned, and the following line is returned.
    if (col_ > 0) { ++line_; col_ = 0; }
    if (line_ >= lines_.size()) throw std::runtime_error("the file ends early");
    return lines_[line_++];
}


namespace {
std::vector<int> ReadCounted(TableReader& r, int bound, const QString& what) {
    const int at = r.LineNumber();
    // The first number is the entry count; a negative count gives an empty list rather than an
    // error.
    const int n = r.Number(what + QStringLiteral(" length"));
    if (n > bound)
        throw std::runtime_error(QStringLiteral("line %1: %2 declares %3 entries, more than %4")
                                     .arg(at).arg(what).arg(n).arg(bound).toStdString());
    std::vector<int> v;
    for (int k = 0; k < n; ++k) v.push_back(r.Number(what));
    return v;
}

} // namespace

TableFile ReadTableFile(const QString& path) {
    TableFile t;
    t.lines = ReadDataLines(path);
    TableReader r(t.lines);
    // Each Line() call here skips a caption line before its block.
    r.Line();
    for (int j = 1; j <= 34; ++j) t.significant.push_back(r.Number(QStringLiteral("significant item")));
    r.Line();
    for (int s = 1; s <= 3; ++s)
        for (int c = 0; c <= HighestCode(s); ++c) t.keys[size_t(s)][size_t(c)] = r.Field();
    // Taken after the keys, so it points at the male norms caption even when the last key field
    // ended mid-line.
    t.normsBegin = r.NextLineIndex();
    for (int sex = 1; sex <= 2; ++sex) {
        r.Line();
        for (int g = 1; g <= 3; ++g)
            for (int s = 1; s <= 4; ++s)
                t.norms[{sex, g, s}] = ReadCounted(r, kMaxPercentiles,
                    QStringLiteral("%1 norms, group %2, %3").arg(kSexNames[sex]).arg(g).arg(kScaleNames[s]));
    }
    r.Line();
    for (int sex = 1; sex <= 2; ++sex)
        for (int g = 1; g <= 3; ++g)
            t.stressPct[{sex, g}] = ReadCounted(r, kMaxStressPercentiles,
                QStringLiteral("%1 Stress Coping percentiles, group %2").arg(kSexNames[sex]).arg(g));
    r.Line();
    for (int sex = 1; sex <= 2; ++sex)
        for (int g = 1; g <= 3; ++g)
            t.stressThr[{sex, g}] = ReadCounted(r, kMaxStressThresholds,
                QStringLiteral("%1 Stress Coping thresholds, group %2").arg(kSexNames[sex]).arg(g));
    // Index of the item lists caption, which the next Line() consumes.
    t.normsEnd = r.NextLineIndex();
    r.Line();
    // List 5 is not in the file; Stress Coping is scored without one here.
    for (int l : {1, 2, 3, 4, 6})
        t.lists[l] = ReadCounted(r, kMaxScaleItems, QStringLiteral("item list %1").arg(l));
    for (int j = 1; j <= 43; ++j) t.floorItems.push_back(r.Number(QStringLiteral("floor item")));
    for (int s = 2; s <= 4; ++s)
        for (int c = 1; c <= 11; ++c) t.itemFloor[size_t(s)].push_back(r.Number(QStringLiteral("item floor")));
    r.Line();
    for (int s = 2; s <= 5; ++s)
        for (int b = 1; b <= 9; ++b) t.truthCorr[size_t(s)].push_back(r.Number(QStringLiteral("correction")));
    return t;
}

int TableFile::Points(int item, int code) const {
    // Out-of-range items or codes earn 0 rather than indexing outside the key arrays.
    if (item < 1 || item > kItems || code < 0 || code > HighestCode(SectionOf(item))) return 0;
    const QString& key = keys[size_t(SectionOf(item))][size_t(code)];
    const int p = PositionOf(item) - 1;
    // Item 90 is in section 2 at position 90 - 84 = 6, so character 5 of that section's key string
    // for the code gives the points; a short key or a non-digit gives 0.
    return p < key.size() && key[p].isDigit() ? key[p].digitValue() : 0;
}

int TableFile::MaxPoints(int item) const {
    int m = 0;
    // Code 0 is left out of the maximum.
    for (int c = 1; c <= HighestCode(SectionOf(item)); ++c) m = std::max(m, Points(item, c));
    return m;
}

namespace {
int LargestCorrection(const std::vector<int>& c) {
    // Negative corrections never lower a reachable score; an empty table adds 0.
    return c.empty() ? 0 : std::max(0, *std::max_element(c.begin(), c.end()));
}
} // namespace

int TableFile::ReachableRaw(int scale) const {
    // Court history adds at most: prior DUIs 5 (Alcohol, Driving), alcohol arrests 5,
    // moving violations 6, accidents 5 (Driving), drug arrests 5 (Drugs).
    static const int history[5] = {0, 0, 5 + 5, 5 + 6 + 5, 5};
    // Scale 1 (Truthfulness) gets neither history points nor a correction; `scale` must be 1..4 to
    // stay inside `history`.
    int reach = history[scale] + (scale >= 2 ? LargestCorrection(truthCorr[size_t(scale)]) : 0);
    auto it = lists.find(scale);
    if (it != lists.end())
        for (int i : it->second) reach += MaxPoints(i);
    return reach;
}

int TableFile::ReachableStress() const {
    // (A x 60) / B with 15 items in each group answered 1..4: at most (60 x 60) / 15.
    return (15 * 4 * 60) / 15 + LargestCorrection(truthCorr[5]);
}
