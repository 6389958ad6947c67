#pragma once
#include <QDate>
#include <QString>
#include <optional>

// Dates as staff type them: month/day/year with "/", "-" or "." between the parts, one or two
// digits for month and day, two or four for the year. A two-digit year 00-29 is in the 2000s
// and 30-99 in the 1900s, the usual office reading of "3/15/61".

// The calendar date a text names, or nothing (13/45/1960 and 02/30/2009 name none).
std::optional<QDate> ParseUsDate(const QString& text);

// The text has a date's shape: month 1-12 and day 1-31 in one of the writings above, without
// asking whether that month has the day. The arrest date checks the day against its month
// itself, with its own message.
bool HasUsDateShape(const QString& text);

// Today as the record keeps dates: "mm/dd/yyyy".
QString RecordDate(const QDate& date);
