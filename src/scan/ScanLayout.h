#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QuestionBank;

// The answer sheet is read field by field in the order of the layout table ScanItem: 180
// rows, each the position of a field's first bubble seen from the anchor box corner.
namespace ScanLayout {
constexpr int RowCount = 180;

// What each row is, by its 1-based number. Rows 1-24 and 37-40 are digit columns (bubbles
// stacked downwards); the others are rows of bubbles side by side.
enum class Reader { Column, Position, Counting };
Reader ReaderOf(int row);
int CountingBase(int row); // 0 for the court counts, 1 for the answers
bool IsColumnRow(int row);

// Rows of the fields (1-based, inclusive).
constexpr int SsnFirst = 1, SsnLast = 9;
constexpr int DobFirst = 10, DobLast = 15;
constexpr int BacFirst = 16, BacLast = 18;
constexpr int ArrestFirst = 19, ArrestLast = 24;
constexpr int GenderRow = 25, RaceRow = 26, EducationRow = 27, MaritalRow = 28;
constexpr int CountFirst = 29, CountLast = 36;
constexpr int StaffBacFirst = 37, StaffBacLast = 39;
constexpr int StaffPriorDuiRow = 40;
constexpr int AnswerFirst = 41, AnswerLast = 180;

// The answer sheet at 100 dpi: where the registration boxes are printed.
constexpr int AnchorX = 28, AnchorY = 40;
constexpr int RegistrationBoxSize = 14;
constexpr int ReferenceOffset = 776; // the reference box corner, right of the anchor's
constexpr int PageWidth = 850, PageHeight = 1400;
} // namespace ScanLayout

// A point held as the sheet reading holds it: pixel x and y (16-bit) and the same position as
// distance r and angle theta in degrees.
struct ScanPoint {
    int16_t x = 0;
    int16_t y = 0;
    float r = 0;
    float theta = 0;
};

// x = r cos(theta), y = r sin(theta), each rounded to the nearest integer, halves to even.
// Throws std::overflow_error when a result does not fit 16 bits.
void PolarToXY(ScanPoint& p);
// r = sqrt(x² + y²); theta = atan(y / x) in degrees, 90 when x is 0. No quadrant correction.
void XYToPolar(ScanPoint& p);
// v rounded to the nearest integer, halves to even.
int RoundHalfEven(double v);
constexpr double DegreesPerRadian = 180.0 / 3.14159265358979;

// One row of ScanItem. A row with a missing or Null field keeps `fault` set: reading skips it.
struct ScanItemRow {
    qint64 rowId = 0;
    QString LocationName;
    float r = 0;
    float theta = 0;
    int X = 0;
    int y = 0;
    int DimY = 0;
    int dimx = 0;
    float dy = 0;
    float dx = 0;
    QString fault;
};

// The first 180 rows of ScanItem in stored order (fewer when the table holds fewer).
std::vector<ScanItemRow> LoadScanItems(const QuestionBank& bank);
