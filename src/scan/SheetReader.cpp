/*
 * Reads a scanned answer sheet: it finds the anchor box, measures the sheet's rotation from the
 * reference box, reads each layout row's bubbles and assembles the field texts. BoxAt does the ink
 * count behind both the box search (FindBox) and the bubble reading (ReadBubbles). ReadSheet
 * updates each caller row's X and y as it goes and records every row's outcome in
 * SheetReading::rows. Doubtful and DoubtfulItems later scan those outcomes for fields to review. A
 * row that throws is reset to an unread FieldRead, and the sheet is still read to the end.
 */
#include "scan/SheetReader.h"

#include <QLatin1String>
#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace ScanLayout;

namespace {
// Twenty K levels above the cut (K 118): pencil pressed on, not grazed.
constexpr int FirmLevel = 178;
} // namespace

// The test threshold is fraction × n × n, not fraction × side². For any n other than 8 the square
// is n + 1 pixels on a side and the fraction is 0.05, the same as for bubbles.
bool BoxAt(const MarkImage& image, int x, int y, int n, BoxInk* out) {
    const int side = n == 8 ? 8 : n + 1;
    const double fraction = n == 8 ? 0.3 : 0.05;
    BoxInk ink;
    // A square wholly inside the image is read through direct row pointers. Any other square goes
    // pixel by pixel through image.Level.
    const bool inside = x >= 0 && y >= 0 && x + side <= image.Width() && y + side <= image.Height();
    for (int j = 0; j < side; ++j) {
        const uint8_t* row = inside ? image.Row(y + j) + x : nullptr;
        for (int i = 0; i < side; ++i) {
            const uint8_t level = row ? row[i] : image.Level(x + i, y + j);
            if (level > MarkImage::LastWhiteLevel) ++ink.ink;
            if (level >= FirmLevel) ++ink.firm;
            if (level > 0) ++ink.tinted;
        }
    }
    if (out) *out = ink;
    return ink.ink > fraction * n * n;
}

namespace {
constexpr int NearMissPixels = 10; // a bubble with this many traces but no mark "just missed"

// The white-first box search over rows y0..y1 and columns x0..x1 (relative to origin).
std::optional<QPoint> FindBox(const MarkImage& image, QPoint origin, int y0, int y1, int x0, int x1) {
    // seenWhite is never reset between rows. Once any white pixel has been passed, an ink pixel on
    // a later row counts even if that row starts dark.
    bool seenWhite = false;
    std::optional<QPoint> hit;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int ix = origin.x() + x, iy = origin.y() + y;
            if (!image.Ink(ix, iy)) {
                seenWhite = true;
                continue;
            }
            if (!seenWhite) continue; // a dark scanner border before the paper
            if (!BoxAt(image, ix, iy, 8)) continue;
            // The hit keeps the y of the first row with a box and the smallest x of any box found
            // on later rows. Boxes at (20,3) and then (18,4) give (18,3).
            if (!hit) hit = QPoint(x, y);
            else if (x < hit->x()) hit->setX(x);
        }
    }
    return hit;
}

// Reads the bubbles of one field; positions relative to the anchor.
FieldRead ReadBubbles(const MarkImage& image, QPoint origin, const std::vector<QPoint>& bubbles) {
    FieldRead f;
    f.read = true;
    f.darkness.assign(bubbles.size(), 0);
    int marked = 0, best = -1;
    bool faintTaken = false, nearMiss = false;
    std::vector<bool> faint(bubbles.size(), false);
    // darkness stays 0 for unmarked bubbles, so it only ranks the marked ones.
    for (size_t k = 0; k < bubbles.size(); ++k) {
        BoxInk ink;
        if (BoxAt(image, origin.x() + bubbles[k].x(), origin.y() + bubbles[k].y(), 14, &ink)) {
            ++marked;
            f.darkness[k] = ink.ink;
            // A mark is faint when fewer than half of its ink pixels reach FirmLevel, e.g. ink 40
            // with firm 15.
            faint[k] = ink.firm * 2 < ink.ink; // mostly close to the threshold
            // The comparison is strict, so among equally dark bubbles the first one is taken.
            if (best < 0 || ink.ink > f.darkness[size_t(best)]) best = int(k);
        } else if (ink.tinted >= NearMissPixels) {
            nearMiss = true;
        }
    }
    f.chosen = best;
    if (best >= 0) faintTaken = faint[size_t(best)];
    // A near miss on any unmarked bubble makes the field Faint even when exactly one clear mark
    // was found. Several outranks both.
    if (marked > 1) f.confidence = MarkConfidence::Several;
    else if (faintTaken || nearMiss) f.confidence = MarkConfidence::Faint;
    else f.confidence = marked == 1 ? MarkConfidence::Clear : MarkConfidence::Unmarked;
    return f;
}

void CheckCount(int count) {
    // A layout row cannot hold more bubbles than the sheet has room for.
    if (count < 0 || count > 200) throw std::out_of_range("bubble count out of range");
}

// For example, "03/15/62" becomes "03/15/1962". The code always takes six characters from the
// front and two from the back.
QString AssembleDate(const QString& digits) {
    // mm/dd/yy becomes mm/dd/19yy: the first six characters, "19", the last two.
    return digits.left(6) + QLatin1String("19") + digits.right(2);
}

QString AssembleBac(const FieldRead& lead, const QString& a, const QString& b) {
    // When the lead column was skipped or read "N", the field becomes "." plus the two decimals,
    // e.g. ".08". Otherwise only the lead's result is returned and the decimals are dropped.
    if (!lead.read || lead.result == QLatin1String("N")) return QLatin1Char('.') + a + b;
    return lead.result;
}
} // namespace

QString SheetReading::ErrorMessage() const {
    switch (outcome) {
    case Outcome::NoAnchor: return QStringLiteral("Anchor Box not found\rAborting scan.");
    case Outcome::NoReference: return QStringLiteral("Reference Box not found\rAborting scan.");
    case Outcome::Read: break;
    }
    return {};
}

QStringList SheetReading::Doubtful() const {
    QStringList names;
    auto any = [&](int first, int last) {
        // The row numbers are 1-based. Rows past the end of rows count as not doubtful.
        for (int r = first; r <= last && r <= int(rows.size()); ++r)
            if (IsDoubtful(rows[size_t(r - 1)].confidence)) return true;
        return false;
    };
    auto bacDoubt = [&](int first) {
        // A marked lead column beside marked decimals: the lead alone was taken.
        if (int(rows.size()) < first + 2) return false;
        // The two decimal rows follow the lead at 0-based indexes first and first + 1, so at least
        // first + 2 rows are needed.
        const auto& lead = rows[size_t(first - 1)];
        return lead.chosen >= 0 && (rows[size_t(first)].chosen >= 0 || rows[size_t(first + 1)].chosen >= 0);
    };
    if (any(SsnFirst, SsnLast)) names << QStringLiteral("SSN");
    if (any(DobFirst, DobLast)) names << QStringLiteral("DOB");
    if (any(BacFirst, BacLast) || bacDoubt(BacFirst)) names << QStringLiteral("BAC");
    if (any(ArrestFirst, ArrestLast)) names << QStringLiteral("ArrestDate");
    if (any(GenderRow, GenderRow)) names << QStringLiteral("Gender");
    if (any(RaceRow, RaceRow)) names << QStringLiteral("Race");
    if (any(EducationRow, EducationRow)) names << QStringLiteral("Education");
    if (any(MaritalRow, MaritalRow)) names << QStringLiteral("Marital");
    for (int c = CountFirst; c <= CountLast; ++c)
        if (any(c, c)) names << QStringLiteral("Count%1").arg(c - CountFirst + 1);
    if (any(StaffBacFirst, StaffBacLast) || bacDoubt(StaffBacFirst)) names << QStringLiteral("StaffBAC");
    if (any(StaffPriorDuiRow, StaffPriorDuiRow)) names << QStringLiteral("StaffPriorDUI");
    for (int item : DoubtfulItems()) names << QStringLiteral("Item %1").arg(item);
    return names;
}

std::set<int> SheetReading::DoubtfulItems() const {
    std::set<int> items;
    // Item numbers start at 1 for row AnswerFirst and run to the last row present.
    for (int r = AnswerFirst; r <= int(rows.size()); ++r)
        if (IsDoubtful(rows[size_t(r - 1)].confidence)) items.insert(r - AnswerFirst + 1);
    return items;
}

SheetReading ReadSheet(const MarkImage& image, std::vector<ScanItemRow>& rows,
                       const PositionWriter& writer, QDate today) {
    SheetReading s;
    // 1. The anchor box, the sheet's origin.
    const auto anchor = FindBox(image, QPoint(0, 0), 0, 125, 5, 45);
    if (!anchor) {
        s.outcome = SheetReading::Outcome::NoAnchor;
        return s;
    }
    s.anchor = *anchor;
    // Every later position is relative to the anchor. The reference search starts no higher than
    // the image's top row and ends no further right than PageWidth.
    const QPoint origin = *anchor;
    // 3. The reference box: how far the sheet is rotated.
    const auto reference = FindBox(image, origin, std::max(-100, -origin.y()), 100, 761,
                                   std::min(791, PageWidth - origin.x()));
    if (!reference) {
        s.outcome = SheetReading::Outcome::NoReference;
        return s;
    }
    s.reference = *reference;
    ScanPoint ref;
    ref.x = int16_t(reference->x());
    ref.y = int16_t(reference->y());
    // The reference box's polar angle from the anchor is taken as the skew and added to every
    // row's theta.
    XYToPolar(ref);
    s.skew = ref.theta;
    const double skewRadians = double(s.skew) / DegreesPerRadian;
    // sin(skew + 90°) equals cos(skew), so bubble steps down a column shrink by the same factor as
    // steps across a row.
    const double columnStep = std::sin((double(s.skew) + 90.0) / DegreesPerRadian);
    const double rowStep = std::cos(skewRadians);

    // 4-7. Every row in order; a failing row is skipped and the reading goes on.
    const int count = std::min<int>(int(rows.size()), RowCount);
    // Slots past the rows supplied stay default (read false), so field assembly leaves them out.
    s.rows.assign(size_t(RowCount), FieldRead{});
    for (int i = 0; i < count; ++i) {
        const int rowNo = i + 1;
        ScanItemRow& row = rows[size_t(i)];
        FieldRead& f = s.rows[size_t(i)];
        try {
            // A fault already recorded on the layout row is thrown, so it takes the same skip path
            // as a failure during reading.
            if (!row.fault.isEmpty()) throw std::runtime_error(row.fault.toStdString());
            ScanPoint p;
            p.r = row.r;
            p.theta = row.theta + s.skew;
            PolarToXY(p);
            // The writer runs before X and y are stored. If it throws, the row keeps its old X and
            // y and is skipped.
            if (writer) writer(row, p.x, p.y);
            row.X = p.x;
            row.y = p.y;
            std::vector<QPoint> bubbles;
            // Column rows have DimY bubbles stepping down by dy. Other rows have dimx bubbles
            // stepping across by dx. CheckCount throws on counts outside 0 to 200, which skips the
            // row.
            if (IsColumnRow(rowNo)) {
                CheckCount(row.DimY);
                for (int k = 0; k < row.DimY; ++k)
                    bubbles.emplace_back(row.X, row.y + RoundHalfEven(k * double(row.dy) * columnStep));
            } else {
                CheckCount(row.dimx);
                for (int k = 0; k < row.dimx; ++k)
                    bubbles.emplace_back(row.X + RoundHalfEven(k * double(row.dx) * rowStep), row.y);
            }
            f = ReadBubbles(image, origin, bubbles);
            const bool none = f.chosen < 0;
            // Column reads the bubble index as the digit (bubble 0 gives "0", none gives "N").
            // Position is 1-based, with "0" for none. Counting adds the base, so base 1 with
            // bubble 2 gives "3"; none gives "0" only when the base is 1.
            switch (ReaderOf(rowNo)) {
            case Reader::Column:
                f.result = none ? QStringLiteral("N") : QString::number(f.chosen);
                break;
            case Reader::Position:
                f.result = none ? QStringLiteral("0") : QString::number(f.chosen + 1);
                break;
            case Reader::Counting: {
                const int base = CountingBase(rowNo);
                f.result = none ? (base == 1 ? QStringLiteral("0") : QStringLiteral("N"))
                                : QString::number(base + f.chosen);
                break;
            }
            }
        } catch (const std::exception& e) {
            // Any partial result is discarded: read goes back to false, so field assembly leaves
            // the row out.
            f = FieldRead{};
            f.fault = QString::fromStdString(e.what());
        }
    }

    // Assemble the fields; a skipped column adds nothing to its text.
    auto text = [&](int first, int last) {
        QString t;
        for (int r = first; r <= last; ++r)
            if (s.rows[size_t(r - 1)].read) t += s.rows[size_t(r - 1)].result;
        return t;
    };
    s.SSN = text(1, 3) + QLatin1Char('-') + text(4, 5) + QLatin1Char('-') + text(6, 9);
    s.DOB = AssembleDate(text(10, 11) + QLatin1Char('/') + text(12, 13) + QLatin1Char('/') + text(14, 15));
    const QDate birth = QDate::fromString(s.DOB, QStringLiteral("MM/dd/yyyy"));
    // The age is the difference of the two years; month and day do not enter it. A DOB that fails
    // to parse, for example one containing "N", gives "N".
    s.Age = birth.isValid() ? QString::number(today.year() - birth.year()) : QStringLiteral("N");
    // The decimal rows 17 and 18 are fixed here, as rows 38 and 39 are for StaffBAC.
    s.BAC = AssembleBac(s.rows[BacFirst - 1], text(17, 17), text(18, 18));
    s.ArrestDate = AssembleDate(text(19, 20) + QLatin1Char('/') + text(21, 22) + QLatin1Char('/') + text(23, 24));
    auto single = [&](int r) { return text(r, r); };
    s.Gender = single(GenderRow);
    s.Race = single(RaceRow);
    s.Education = single(EducationRow);
    s.Marital = single(MaritalRow);
    for (int c = 0; c < 8; ++c) s.Counts[size_t(c)] = single(CountFirst + c);
    s.StaffBAC = AssembleBac(s.rows[StaffBacFirst - 1], text(38, 38), text(39, 39));
    s.StaffPriorDUI = single(StaffPriorDuiRow);
    s.Answers = text(AnswerFirst, AnswerLast);
    return s;
}
