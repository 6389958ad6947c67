/*
 * Gives the layout table its meaning and reads it: ScanLayout maps each 1-based row number to the
 * way its field is read, and LoadScanItems walks ScanItem in stored order, using that row number
 * to choose which size fields each row needs. The rounding and polar helpers convert between the
 * stored r and theta and pixel positions, throwing when a value cannot be held.
 */
#include "scan/ScanLayout.h"

#include "shell/PlatformError.h"
#include "shell/QuestionBank.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace ScanLayout {
// True for rows 1-24 and 37-40; row 25 or 36 gives false.
bool IsColumnRow(int row) {
    return (row >= SsnFirst && row <= ArrestLast) || (row >= StaffBacFirst && row <= StaffPriorDuiRow);
}
// Rows 25-28 read by position; every other non-column row, 29-36 and 41-180, is counted.
Reader ReaderOf(int row) {
    if (IsColumnRow(row)) return Reader::Column;
    if (row >= GenderRow && row <= MaritalRow) return Reader::Position;
    return Reader::Counting;
}
// Row 41 and above give 1, every lower row 0, whatever its reader.
int CountingBase(int row) { return row >= AnswerFirst ? 1 : 0; }
} // namespace ScanLayout

int RoundHalfEven(double v) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
    const double r = std::nearbyint(v);
    // The negated test also throws for NaN, whose comparisons are all false. With default rounding
    // 2.5 gives 2 and 3.5 gives 4.
    if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
        throw std::overflow_error("value out of range");
    return int(r);
}

static int16_t ToInt16(double v) {
    const double r = std::nearbyint(v);
    // A NaN result also fails the test and throws.
    if (!(r >= -32768.0 && r <= 32767.0)) throw std::overflow_error("overflow");
    return int16_t(r);
}

void PolarToXY(ScanPoint& p) {
    // theta is in degrees: r 10, theta 90 gives x 0 (the cosine is about 6e-16) and y 10.
    const double radians = double(p.theta) / DegreesPerRadian;
    p.x = ToInt16(double(p.r) * std::cos(radians));
    p.y = ToInt16(double(p.r) * std::sin(radians));
}

void XYToPolar(ScanPoint& p) {
    p.r = float(std::sqrt(double(p.x) * p.x + double(p.y) * p.y));
    // (-3, 4) and (3, -4) both give r 5 and theta about -53.13; any point with x 0, the origin
    // too, gives 90.
    p.theta = p.x == 0 ? 90.0f : float(std::atan(double(p.y) / double(p.x)) * DegreesPerRadian);
}

std::vector<ScanItemRow> LoadScanItems(const QuestionBank& bank) {
    Recordset rs = bank.OpenTable(QStringLiteral("ScanItem"));
    std::vector<ScanItemRow> rows;
    rs.MoveFirst();
    // The row number used for the reader test is rows.size() + 1, so it counts rows as read,
    // faulted ones included.
    while (!rs.EOF_() && int(rows.size()) < ScanLayout::RowCount) {
        ScanItemRow row;
        row.rowId = rs.RowId();
        try {
            auto number = [&](const char* name) {
                const QVariant v = rs.Field(QLatin1String(name));
                bool ok = false;
                const double d = v.toDouble(&ok);
                if (v.isNull() || !ok || !std::isfinite(d))
                    throw PlatformError(94, QStringLiteral("Invalid use of Null (%1)").arg(QLatin1String(name)));
                return d;
            };
            auto integer = [&](const char* name) {
                const double d = number(name);
                // The size is checked before rounding, so 32767.4 passes and rounds to 32767.
                if (std::fabs(d) > 32767) throw PlatformError(6, QStringLiteral("Overflow (%1)").arg(QLatin1String(name)));
                return RoundHalfEven(d);
            };
            row.LocationName = rs.Text(QStringLiteral("LocationName"));
            row.r = float(number("r"));
            row.theta = float(number("theta"));
            const QVariant x = rs.Field(QStringLiteral("X")), y = rs.Field(QStringLiteral("y"));
            // X and y may be Null without faulting the row; they then read as 0.
            row.X = x.isNull() ? 0 : x.toInt();
            row.y = y.isNull() ? 0 : y.toInt();
            if (ScanLayout::IsColumnRow(int(rows.size()) + 1)) {
                row.DimY = integer("DimY");
                row.dy = float(number("dy"));
            } else {
                row.dimx = integer("dimx");
                row.dx = float(number("dx"));
            }
        } catch (const PlatformError& e) {
            // A failing field leaves the fields after it at their defaults, and the row is still
            // kept so later rows keep their numbers.
            row.fault = e.Description();
        }
        rows.push_back(row);
        rs.MoveNext();
    }
    return rows;
}
