/*
 * Reads typed month/day/year texts into calendar dates and writes dates back in the record's form.
 * Split does the reading shared by ParseUsDate, which then lets QDate say whether the day exists,
 * and HasUsDateShape, which checks only the month and day ranges.
 */
#include "intake/IntakeDates.h"

namespace {

struct Parts {
    int month = 0;
    int day = 0;
    int year = 0;
};

bool AllDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

std::optional<Parts> Split(const QString& text) {
    const QString t = text.trimmed();
    for (QChar sep : {QLatin1Char('/'), QLatin1Char('-'), QLatin1Char('.')}) {
        const QStringList p = t.split(sep);
        if (p.size() != 3) continue;
        // The first separator that gives exactly three parts decides; if those parts are not all
        // digits, the text is refused rather than tried with the next separator.
        if (!AllDigits(p[0]) || !AllDigits(p[1]) || !AllDigits(p[2])) return std::nullopt;
        if (p[0].size() > 2 || p[1].size() > 2 || (p[2].size() != 2 && p[2].size() != 4))
            return std::nullopt;
        Parts parts{p[0].toInt(), p[1].toInt(), p[2].toInt()};
        // Two-digit years pivot at 30: "3/15/29" becomes 2029, "3/15/30" becomes 1930.
        if (p[2].size() == 2) parts.year += parts.year < 30 ? 2000 : 1900;
        if (parts.year < 100) return std::nullopt; // "0000" names no year
        return parts;
    }
    return std::nullopt;
}

} // namespace

std::optional<QDate> ParseUsDate(const QString& text) {
    const auto p = Split(text);
    if (!p) return std::nullopt;
    // QDate is invalid for a day the month lacks, such as 02/30/2009, so its validity answers
    // whether the date exists.
    const QDate d(p->year, p->month, p->day);
    if (!d.isValid()) return std::nullopt;
    return d;
}

bool HasUsDateShape(const QString& text) {
    const auto p = Split(text);
    return p && p->month >= 1 && p->month <= 12 && p->day >= 1 && p->day <= 31;
}

QString RecordDate(const QDate& date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }
