/*
 * Builds filled answer-sheet images for testing the reader. MarkValues turns field strings into
 * SheetMark entries. MakeSyntheticSheet draws the blank sheet at the requested dpi and paints
 * erasures, marks, stray dots and an optional white-out of the reference box. It then scales the
 * page to 100 dpi, rotates it onto a white scan and adds a dark border and seeded noise.
 */
#include "scan/SyntheticSheet.h"

#include "scan/AnswerSheet.h"

#include <QPainter>
#include <algorithm>
#include <random>

using namespace ScanLayout;

namespace {
void MarkDigits(SyntheticSheetSpec& spec, int firstRow, const QString& digits, int offset, int k) {
    for (int i = 0; i < digits.size(); ++i) {
        const QChar c = digits[i];
        if (!c.isDigit()) continue;
        // Characters that are not digits leave their row unmarked. With offset 1, a "0" gives a
        // negative bubble and is skipped too, so gender "2" marks bubble 1.
        const int bubble = c.digitValue() - offset;
        if (bubble >= 0) spec.marks.push_back({firstRow + i, bubble, k});
    }
}

QRectF MarkRect(QPoint corner, double grow = 0) {
    // The ellipse sits at an offset of (1.5, 3) from the bubble corner and is 12 × 9. grow widens
    // every side, so an erasure (grow 1.5) covers 15 × 12.
    return QRectF(corner.x() + 1.5 - grow, corner.y() + 3.0 - grow, 12.0 + 2 * grow, 9.0 + 2 * grow);
}
} // namespace

void MarkValues(SyntheticSheetSpec& spec, const SheetValues& v, int k) {
    MarkDigits(spec, SsnFirst, v.ssn, 0, k);
    MarkDigits(spec, DobFirst, v.dob, 0, k);
    MarkDigits(spec, BacFirst, v.bac, 0, k);
    MarkDigits(spec, ArrestFirst, v.arrest, 0, k);
    MarkDigits(spec, GenderRow, v.gender, 1, k);
    MarkDigits(spec, RaceRow, v.race, 1, k);
    MarkDigits(spec, EducationRow, v.education, 1, k);
    MarkDigits(spec, MaritalRow, v.marital, 1, k);
    MarkDigits(spec, CountFirst, v.counts, 0, k);
    MarkDigits(spec, StaffBacFirst, v.staffBac, 0, k);
    MarkDigits(spec, StaffPriorDuiRow, v.staffPriorDui, 0, k);
    MarkDigits(spec, AnswerFirst, v.answers, 1, k);
}

QImage MakeSyntheticSheet(const std::vector<ScanItemRow>& rows, const SyntheticSheetSpec& spec) {
    const int dpi = std::max(100, spec.dpi);
    QImage page = AnswerSheet::Render(rows, dpi);
    {
        QPainter p(&page);
        // The scale lets all drawing use 100-dpi page coordinates at any dpi.
        p.scale(dpi / 100.0, dpi / 100.0);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        auto paint = [&](const SheetMark& m, double grow) {
            // Marks naming a row outside rows are dropped. k is clamped to 0–255 and painted as
            // grey 255 − k.
            if (m.row < 1 || m.row > int(rows.size())) return;
            const int g = 255 - std::clamp(m.k, 0, 255);
            p.setBrush(QColor(g, g, g));
            p.drawEllipse(MarkRect(AnswerSheet::BubbleCorner(rows[size_t(m.row - 1)], m.row, m.bubble), grow));
        };
        // Erasures are painted first, so a mark on the same bubble covers its smear.
        for (const SheetMark& e : spec.erasures) paint(e, 1.5);
        for (const SheetMark& m : spec.marks) paint(m, 0);
        p.setBrush(QColor(40, 40, 40));
        for (const QPoint& d : spec.strayDots) p.drawRect(QRectF(d.x(), d.y(), 2, 2));
        if (spec.omitReferenceBox) {
            p.setBrush(Qt::white);
            p.drawRect(QRect(AnchorX + ReferenceOffset - 1, AnchorY - 1, RegistrationBoxSize + 2, RegistrationBoxSize + 2));
        }
    }
    if (dpi != 100)
        page = page.scaled(PageWidth, PageHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QImage scan(PageWidth, PageHeight, QImage::Format_RGB32);
    scan.fill(Qt::white);
    {
        QPainter p(&scan);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The rotation is about the scan's top-left corner. Content rotated off the canvas is
        // lost, and the uncovered area stays white.
        p.rotate(spec.rotation);
        p.drawImage(0, 0, page);
        if (spec.darkBorder > 0) {
            // The transform is reset so the border stays unrotated: a band 120 wide and darkBorder
            // rows tall, plus a strip 4 wide and 200 tall down the left edge.
            p.resetTransform();
            p.fillRect(QRect(0, 0, 120, spec.darkBorder), QColor(30, 30, 30));
            p.fillRect(QRect(0, 0, 4, 200), QColor(30, 30, 30));
        }
    }
    if (spec.noise > 0) {
        // A fixed seed gives the same noise, and so the same image, every time. Each channel is
        // darkened independently by 0 to noise and clamped at 0.
        std::mt19937 rng(spec.seed);
        std::uniform_int_distribution<int> d(0, spec.noise);
        for (int y = 0; y < scan.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(scan.scanLine(y));
            for (int x = 0; x < scan.width(); ++x) {
                const QRgb c = line[x];
                line[x] = qRgb(std::max(0, qRed(c) - d(rng)), std::max(0, qGreen(c) - d(rng)),
                               std::max(0, qBlue(c) - d(rng)));
            }
        }
    }
    return scan;
}
