#pragma once
#include <QString>
#include <cstdint>

// The number conversions scoring depends on. They follow the rules the scoring tables and
// norms were made with, so that a score here equals a score of the older station.
namespace ScoringMath {

// The leading decimal number of a text: leading blanks skipped, an optional sign, digits and
// one decimal point; 0 when there is none ("N", "" and "R" give 0).
double Val(const QString& text);

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), held in 16 bits.
int ToInt(double value);

// A BAC level such as ".08" in hundredths: the product with 100 is rounded to single
// precision before the fraction is dropped, so "0.29" gives 29 and not 28.
int Hundredths(double value);

inline bool IsBetween(int value, int low, int high) { return low <= value && value <= high; }
inline void RaiseToFloor(int& percentile, int floor) {
    if (percentile < floor) percentile = floor;
}

} // namespace ScoringMath
