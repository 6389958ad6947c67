/*
 * Draws the blank answer sheet from the scan layout rows, which are numbered from 1. BubbleCorner
 * turns each row's polar offset from the anchor box into page coordinates and steps along the row.
 * Draw paints the heading, the digit columns, the staff box, the identification rows, the court
 * counts and the answer items in the dropout colour, and skips any row that is missing or carries
 * a fault. The black registration boxes are painted last. Render and WritePdf both prepare a
 * painter whose unit is a 100 dpi pixel and then call Draw.
 */
#include "scan/AnswerSheet.h"

#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QDir>
#include <QFileInfo>

using namespace ScanLayout;

namespace AnswerSheet {

// Red is at 255, so max(R, G, B) = 255 and K = 255 - 255 = 0. The mark image sees these pixels as
// paper.
QColor DropoutColor() { return QColor(255, 72, 72); }

namespace {
// The row's r and theta pass through PolarToXY into p.x and p.y. That offset is added to the
// anchor, the top-left corner of the first registration box.
QPoint FirstBubble(const ScanItemRow& row) {
    ScanPoint p;
    p.r = row.r;
    p.theta = row.theta;
    PolarToXY(p);
    return QPoint(AnchorX + p.x, AnchorY + p.y);
}

QFont SheetFont(int pixels, bool bold = false) {
    // If this family is not installed, Qt substitutes another font, so the text metrics can vary
    // between machines.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void Text(QPainter& p, const QRectF& r, int flags, const QString& s, int pixels, bool bold = false) {
    p.setFont(SheetFont(pixels, bold));
    p.drawText(r, flags, s);
}

// These counts must agree with the counts given in the named table in Draw. Bubbles beyond a
// table's count are drawn without a name.
const char* const kGender[] = {"Male", "Female"};
const char* const kRace[] = {"Am. Indian", "Alaskan Nat.", "Asian, P.Isl.", "Black", "White",
                             "Hisp. P.R.", "Hisp. Mex.", "Hisp. Cuban", "Other"};
const char* const kEducation[] = {"8th grade or less", "Did not complete high school", "High school graduate",
                                  "Some college", "College graduate"};
const char* const kMarital[] = {"Single", "Married", "Divorced", "Separated", "Widowed"};
const char* const kCounts[] = {"1. Number of prior DUI's",
                               "2. Court-ordered supervisions for DUI",
                               "3. Reckless driving convictions reduced from DUI",
                               "4. Prior statutory summary suspensions (not DUI)",
                               "5. Moving violations (traffic tickets)",
                               "6. At-fault accidents",
                               "7. Alcohol-related (not DUI) arrests",
                               "8. Drug-related (not DUI) arrests"};

// A run of consecutive column rows, from first to last, drawn under one frame and caption.
struct DigitGroup {
    int first, last;
    const char* caption;
    // Indexed by r - first, so each literal needs at least last - first + 1 characters. For the
    // SSN, a '-' follows the third and fifth columns, giving 123-45-6789. For a BAC, '.' follows
    // the first column.
    const char* separators; // character written after each column ('\0' for none)
};
const DigitGroup kDigitGroups[] = {
    {SsnFirst, SsnLast, "SOCIAL SECURITY NUMBER", "\0\0-\0-\0\0\0\0"},
    {DobFirst, DobLast, "BIRTH DATE MM/DD/YY", "\0/\0/\0\0"},
    {BacFirst, BacLast, "BAC", ".\0\0"},
    {ArrestFirst, ArrestLast, "ARREST DATE MM/DD/YY", "\0/\0/\0\0"},
    {StaffBacFirst, StaffBacLast, "BAC", ".\0\0"},
    {StaffPriorDuiRow, StaffPriorDuiRow, "DUI'S", "\0"},
};

void Bubble(QPainter& p, QPoint corner, const QString& label) {
    // The 14 x 11 oval spans +0.5 to +14.5 across and +2 to +13 down. It sits inside the 15 x 15
    // square that the reading looks at.
    const QRectF oval(corner.x() + 0.5, corner.y() + 2.0, 14.0, 11.0);
    p.drawEllipse(oval);
    Text(p, oval, Qt::AlignCenter, label, 8);
}
} // namespace

// Column rows step down by dy and other rows step across by dx. The step is multiplied by k
// instead of being added repeatedly, so rounding error does not build up along a row.
QPoint BubbleCorner(const ScanItemRow& row, int rowNumber, int k) {
    const QPoint first = FirstBubble(row);
    if (IsColumnRow(rowNumber)) return first + QPoint(0, RoundHalfEven(k * double(row.dy)));
    return first + QPoint(RoundHalfEven(k * double(row.dx)), 0);
}

void Draw(QPainter& p, const std::vector<ScanItemRow>& rows) {
    // Saving here and restoring at the end hands the caller back its own pen, brush and render
    // hints.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QColor ink = DropoutColor();
    p.setPen(QPen(ink, 1.0));
    p.setBrush(Qt::NoBrush);
    // Row numbers are 1-based and indexed as row - 1. A row beyond the vector, or one with fault
    // text, is left off the sheet.
    const auto has = [&](int row) { return int(rows.size()) >= row && rows[size_t(row - 1)].fault.isEmpty(); };

    // Heading and write-in lines (read by staff, not by the scan).
    Text(p, QRectF(0, 56, PageWidth, 24), Qt::AlignHCenter | Qt::AlignVCenter,
         QStringLiteral("QOR-II ANSWER SHEET"), 18, true);
    Text(p, QRectF(60, 84, 730, 14), Qt::AlignHCenter | Qt::AlignVCenter,
         QStringLiteral("Use a No. 2 pencil. Fill each oval completely. Erase changes cleanly. Do not write near the black boxes."),
         10);
    Text(p, QRectF(45, 104, 90, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Client Name:"), 11);
    p.drawLine(QPointF(130, 118), QPointF(430, 118));
    Text(p, QRectF(450, 104, 140, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Driver's License #:"), 11);
    p.drawLine(QPointF(565, 118), QPointF(625, 118));

    // Digit columns: a caption, a write-in box over each column, the bubbles 0-9 below.
    for (const DigitGroup& g : kDigitGroups) {
        // A group is drawn only if its first and last rows are both usable.
        if (!has(g.first) || !has(g.last)) continue;
        const QPoint a = BubbleCorner(rows[size_t(g.first - 1)], g.first, 0);
        const QPoint b = BubbleCorner(rows[size_t(g.last - 1)], g.last, 0);
        // The frame's top is 40 above the first bubble, which leaves room for the caption and the
        // write-in boxes. Its height is bottom.y - a.y + 58, so it ends 18 below the last bubble's
        // corner, 3 px under that bubble.
        const int columnDepth = rows[size_t(g.first - 1)].DimY;
        const QPoint bottom = BubbleCorner(rows[size_t(g.first - 1)], g.first, std::max(0, columnDepth - 1));
        // The width is the span between the first and last columns plus 25, with a minimum of 40.
        // The centre adds 7.5, half a bubble. For the single staff DUI column a equals b, so the
        // frame is 40 wide and centred on the bubble.
        const double width = std::max(b.x() - a.x() + 25, 40);
        const double centre = (a.x() + b.x()) / 2.0 + 7.5;
        const QRectF frame(centre - width / 2, a.y() - 40, width, bottom.y() - a.y() + 58);
        p.drawRect(frame);
        Text(p, QRectF(frame.left(), frame.top() + 1, frame.width(), 14), Qt::AlignHCenter | Qt::AlignVCenter,
             QString::fromLatin1(g.caption), 9, true);
        for (int r = g.first; r <= g.last; ++r) {
            const ScanItemRow& row = rows[size_t(r - 1)];
            const QPoint top = BubbleCorner(row, r, 0);
            // The write-in box is 15 x 18 and starts 22 above the top bubble, so it ends 4 px
            // above it.
            p.drawRect(QRectF(top.x(), top.y() - 22, 15, 18));
            const char sep = g.separators[r - g.first];
            if (sep) Text(p, QRectF(top.x() + 14, top.y() - 22, 7, 18), Qt::AlignCenter, QString(QLatin1Char(sep)), 12, true);
            // Labels are k % 10, so a column deeper than ten would repeat its digits.
            for (int k = 0; k < row.DimY; ++k) Bubble(p, BubbleCorner(row, r, k), QString::number(k % 10));
        }
    }
    // A 2 px frame runs from the staff BAC columns to the staff DUI column. The pen goes back to 1
    // px for the bubbles drawn after it.
    if (has(StaffBacFirst) && has(StaffPriorDuiRow)) {
        const QPoint a = BubbleCorner(rows[StaffBacFirst - 1], StaffBacFirst, 0);
        const QPoint b = BubbleCorner(rows[StaffPriorDuiRow - 1], StaffPriorDuiRow, 0);
        p.setPen(QPen(ink, 2.0));
        p.drawRect(QRectF(a.x() - 20, a.y() - 66, b.x() - a.x() + 55, 240));
        p.setPen(QPen(ink, 1.0));
        Text(p, QRectF(a.x() - 20, a.y() - 64, b.x() - a.x() + 55, 22), Qt::AlignCenter | Qt::TextWordWrap,
             QStringLiteral("COMPLETED BY STAFF MEMBER ONLY"), 9, true);
    }

    // Identification rows: a caption, numbered bubbles with their names beside them.
    struct Named { int row; const char* caption; const char* const* names; int count; };
    const Named named[] = {{GenderRow, "Gender:", kGender, 2},
                           {RaceRow, "Ethnicity/Race:", kRace, 9},
                           {EducationRow, "Education:", kEducation, 5},
                           {MaritalRow, "Marital Status:", kMarital, 5}};
    for (const Named& n : named) {
        if (!has(n.row)) continue;
        const ScanItemRow& row = rows[size_t(n.row - 1)];
        const QPoint first = BubbleCorner(row, n.row, 0);
        // The caption is right-aligned and ends 8 px left of the first bubble.
        Text(p, QRectF(40, first.y(), first.x() - 48, 15), Qt::AlignRight | Qt::AlignVCenter,
             QString::fromLatin1(n.caption), 11, true);
        QString key;
        for (int k = 0; k < row.dimx; ++k) {
            Bubble(p, BubbleCorner(row, n.row, k), QString::number(k + 1));
            // Each entry reads, for example, "1 Male", followed by three spaces. The trailing
            // spaces are trimmed before drawing.
            if (k < n.count) key += QStringLiteral("%1 %2   ").arg(k + 1).arg(QString::fromLatin1(n.names[k]));
        }
        // The key text starts 26 px right of the last bubble's corner, 15 for the bubble plus an
        // 11 px gap, and runs to 40 px from the right edge. max(0, …) keeps a row with no bubbles
        // at bubble 0.
        const QPoint last = BubbleCorner(row, n.row, std::max(0, row.dimx - 1));
        Text(p, QRectF(last.x() + 26, first.y(), PageWidth - 40 - last.x() - 26, 15),
             Qt::AlignLeft | Qt::AlignVCenter, key.trimmed(), 9);
    }

    // Court history counts: caption, bubbles 0-9.
    if (has(CountFirst)) {
        // The shared heading is placed 20 px above the first count row and is drawn only if that
        // row is usable.
        const QPoint first = BubbleCorner(rows[CountFirst - 1], CountFirst, 0);
        Text(p, QRectF(45, first.y() - 20, 500, 16), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("In the last ten years, number of..."), 11, true);
    }
    for (int r = CountFirst; r <= CountLast; ++r) {
        if (!has(r)) continue;
        const ScanItemRow& row = rows[size_t(r - 1)];
        const QPoint first = BubbleCorner(row, r, 0);
        Text(p, QRectF(45, first.y(), first.x() - 55, 15), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromLatin1(kCounts[r - CountFirst]), 10);
        for (int k = 0; k < row.dimx; ++k) Bubble(p, BubbleCorner(row, r, k), QString::number(k));
    }

    // Answers: the item number, then T/F or 1-4.
    int lastColumnX = -1;
    for (int r = AnswerFirst; r <= AnswerLast; ++r) {
        if (!has(r)) continue;
        const ScanItemRow& row = rows[size_t(r - 1)];
        const int item = r - AnswerFirst + 1;
        const QPoint first = BubbleCorner(row, r, 0);
        if (first.x() != lastColumnX) {
            lastColumnX = first.x();
            // Items 1-84 are True/False and item 85 onward has four choices. Only the columns that
            // start at item 1 and at item 85 get a section caption. The other columns get an empty
            // one.
            const QString heading = item <= 84 ? QStringLiteral("T     F") : QStringLiteral("1    2    3    4");
            Text(p, QRectF(first.x() - 40, first.y() - 38, 140, 14), Qt::AlignLeft | Qt::AlignVCenter,
                 item == 1 ? QStringLiteral("SECTION 1") : item == 85 ? QStringLiteral("SECTIONS 2-3") : QString(), 10, true);
            Text(p, QRectF(first.x() + 4, first.y() - 20, 120, 14), Qt::AlignLeft | Qt::AlignVCenter, heading, 9, true);
        }
        Text(p, QRectF(first.x() - 34, first.y(), 30, 15), Qt::AlignRight | Qt::AlignVCenter,
             QString::number(item) + QLatin1Char('.'), 10, true);
        for (int k = 0; k < row.dimx; ++k)
            Bubble(p, BubbleCorner(row, r, k), item <= 84 ? QString(QLatin1Char(k == 0 ? 'T' : 'F')) : QString::number(k + 1));
    }

    // The registration boxes, the only black on the sheet.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(QRect(AnchorX, AnchorY, RegistrationBoxSize, RegistrationBoxSize));
    p.drawRect(QRect(AnchorX + ReferenceOffset, AnchorY, RegistrationBoxSize, RegistrationBoxSize));
    p.restore();
}

QImage Render(const std::vector<ScanItemRow>& rows, int dpi) {
    // At 300 dpi the scale is 3, and with the 850 x 1400 page the image is 2550 x 4200. The + 0.5
    // rounds fractional sizes.
    const double scale = dpi / 100.0;
    QImage image(int(PageWidth * scale + 0.5), int(PageHeight * scale + 0.5), QImage::Format_RGB32);
    // A new QImage holds uninitialized pixels, so it is filled white before drawing.
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    Draw(p, rows);
    p.end();
    return image;
}

bool WritePdf(const std::vector<ScanItemRow>& rows, const QString& path, QString* error) {
    // The folder is checked first so that a missing folder gets its own message instead of the
    // generic "cannot write".
    if (!QFileInfo(path).absoluteDir().exists()) {
        if (error) *error = QStringLiteral("folder not found: %1").arg(QFileInfo(path).absolutePath());
        return false;
    }
    QPdfWriter pdf(path);
    pdf.setCreator(QStringLiteral("qortest"));
    pdf.setTitle(QStringLiteral("QOR-II Answer Sheet"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // Legal paper, 8.5 x 14 in, with zero margins at 100 dpi gives 850 x 1400 units, the same unit
    // Draw assumes.
    pdf.setResolution(100);
    QPainter p;
    if (!p.begin(&pdf)) {
        if (error) *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    Draw(p, rows);
    // The PDF is finished when the painter ends, so a write failure can appear here.
    if (!p.end()) {
        if (error) *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    // Success also requires that a non-empty file now exists.
    return QFileInfo(path).size() > 0;
}

} // namespace AnswerSheet
