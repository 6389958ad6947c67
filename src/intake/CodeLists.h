#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

// The four fixed lists of the identification form. The record keeps the position of the chosen
// entry as one digit.
enum class CodeList { Gender, Race, Marital, Education };

const QStringList& CodeListEntries(CodeList list);

// The position a typed text selects, or -1. A text selects an entry when it is the entry's
// digit, or when its leading letters (any case) are the entry's key; the Hispanic entries are
// told apart by their eleventh character. Positions 1 upwards are tried first, 0 last, so a
// full entry text selects itself. Race and marital status take "N/" as the key of "N/A": a
// lone "N" selects nothing there, while gender and education take "N".
int MatchCodeList(CodeList list, const QString& text);

// Keys the list takes while typing: its digits, N and n.
bool CodeListKeyAllowed(CodeList list, QChar key);

// The position a stored record digit stands for, or -1 when it is not a digit of the list
// (a blank, or the "-" an older station stored for a list left unmatched).
int CodeListPositionFromRecord(CodeList list, const QString& stored);
