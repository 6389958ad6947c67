#pragma once
#include "scan/ScanLayout.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

class QPainter;

// Our answer sheet: legal paper, 8.5 x 14 in. Every bubble, caption and number is printed in a
// dropout colour (one channel at full strength, so K = 0 and the scan's mark image drops it);
// only the two registration boxes are black. The bubbles are drawn from the ScanItem rows, the
// same rows the reading uses, so the printed sheet and the reading cannot drift apart.
namespace AnswerSheet {

QColor DropoutColor();

// The page position (100 dpi pixels) of bubble k of a row on an unrotated sheet: the top-left
// corner of the 15 x 15 square the reading looks at.
QPoint BubbleCorner(const ScanItemRow& row, int rowNumber, int k);

// Draws the blank sheet onto a painter whose unit is a 100 dpi pixel (850 x 1400 units).
void Draw(QPainter& painter, const std::vector<ScanItemRow>& rows);
// The blank sheet as an RGB image at the given resolution (100 dpi: 850 x 1400).
QImage Render(const std::vector<ScanItemRow>& rows, int dpi = 100);
// The blank sheet as a one-page PDF of legal size. Returns false with `error` set on failure.
bool WritePdf(const std::vector<ScanItemRow>& rows, const QString& path, QString* error);

} // namespace AnswerSheet
