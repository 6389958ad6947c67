#pragma once
#include "scan/SheetReader.h"

#include <QDate>
#include <QImage>
#include <QString>

// Reading a sheet from the station's files: the image (from the scanner or from a file an
// office's scanner saved), the layout rows of the question bank, and the positions written
// back into ScanItem.

// Loads a sheet image: PNG, BMP, PNM, TIFF, JPEG, or the first page of a PDF (rendered at 100
// dpi). An image larger than a 100 dpi legal page by more than a tenth (a scan saved at a
// higher resolution) is scaled to 850 pixels across. Returns a null image with `error` set when
// the file cannot be read.
QImage LoadSheetImage(const QString& path, QString* error);

// Prepares `scan`, reads it with the ScanItem rows of the bank at `bankPath` (opened for
// writing, as each reading stores the positions it used; a bank that cannot be written still
// reads) and returns the reading. Throws PlatformError when the bank cannot be opened or its
// layout table read.
SheetReading ReadSheetWithBank(const QImage& scan, const QString& bankPath, QDate today);
