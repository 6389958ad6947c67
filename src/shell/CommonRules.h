#pragma once
// Small rules every window shares: dates typed as mm/dd/yyyy or "N" (not available), ages in
// years, range checks on 16-bit values, and the twips every layout is written in.
#include <QDate>
#include <QString>
#include <cstdint>

// A calendar date typed month/day/year: one or two digits for month and day, a four-digit
// year, separated by "/" or "-". Surrounding blanks are ignored. Invalid (e.g. 02/30/2001):
// a null QDate.
QDate ParseTypedDate(const QString& text);
inline bool IsTypedDate(const QString& text) { return ParseTypedDate(text).isValid(); }

// "n" or "N" becomes "N" (true); a valid date stays as typed (true); anything else becomes
// empty (false).
bool NormalizeDateOrN(QString& text);

// Whole calendar years between a typed date and `today` (difference of the year numbers) as
// text; "N" when the text is not a valid date.
QString YearsSince(const QString& text, const QDate& today = QDate::currentDate());

// low <= value <= high, on the 16-bit integers the station's fields hold.
constexpr bool IsBetween(int16_t value, int16_t low, int16_t high) {
    return low <= value && value <= high;
}

// Layouts are written in twips (1440 per inch); the screen has 15 twips per logical pixel
// at 96 dpi.
namespace Twips {
constexpr int PerPixel = 15;
constexpr int ToPixels(int twips) { return twips / PerPixel; }
constexpr int FromPixels(int pixels) { return pixels * PerPixel; }
} // namespace Twips
