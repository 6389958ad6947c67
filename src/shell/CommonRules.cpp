/*
 * Parses typed month/day/year dates and derives the "N"-or-date value and the year difference that
 * the windows share.
 */
#include "shell/CommonRules.h"

#include <QRegularExpression>

QDate ParseTypedDate(const QString& text) {
    // The back-reference \2 forces both separators to be the same, so "2/3-2001" fails to match;
    // QDate then rejects impossible days such as 02/30.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})([/-])(\\d{1,2})\\2(\\d{4})\\s*$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch()) return {};
    return QDate(m.captured(4).toInt(), m.captured(1).toInt(), m.captured(3).toInt());
}

bool NormalizeDateOrN(QString& text) {
    if (text.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0) {
        text = QStringLiteral("N");
        return true;
    }
    if (IsTypedDate(text)) return true;
    text.clear();
    return false;
}

QString YearsSince(const QString& text, const QDate& today) {
    const QDate d = ParseTypedDate(text);
    if (!d.isValid()) return QStringLiteral("N");
    return QString::number(today.year() - d.year());
}
