/*
 * Converts text and doubles into the whole numbers scoring uses: Val takes the leading decimal
 * number of a text, and ToInt and Hundredths round a double and pass it through Clamp16, which
 * holds it in the signed 16-bit range.
 */
#include "scoring/ScoringMath.h"

#include <algorithm>
#include <cmath>

namespace ScoringMath {

double Val(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    QString number;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) number += text[i++];
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    // A sign or point with no digit, such as "-.", gives 0.
    if (!digits) return 0.0;
    return number.toDouble();
}

static int Clamp16(double v) {
    // NaN fits no range, so it becomes 0.
    if (std::isnan(v)) return 0;
    return int(std::clamp(v, -32768.0, 32767.0));
}

int ToInt(double value) { return Clamp16(std::nearbyint(value)); }

int Hundredths(double value) {
    const float single = float(value * 100.0);
    return Clamp16(std::floor(double(single)));
}

} // namespace ScoringMath
