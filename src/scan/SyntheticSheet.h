#pragma once
#include "scan/ScanLayout.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <vector>

// Filled answer sheets made from the ScanItem rows, standing in for a pencil-filled sheet on a
// scanner: for tests, benchmarks and demonstrations. Nothing of the station's reading is used.
struct SheetMark {
    int row = 0;    // 1-based ScanItem row
    int bubble = 0; // position in the row or column, from 0
    int k = 200;    // darkness as K (0 paper .. 255 black); a firm pencil mark is about 180-230
};

struct SyntheticSheetSpec {
    std::vector<SheetMark> marks;
    std::vector<SheetMark> erasures; // a light smear left by erasing (k about 35)
    std::vector<QPoint> strayDots;   // 2 x 2 pixel pencil dots, page pixels at 100 dpi
    int dpi = 100;            // 300: drawn at 300 dpi and scaled down, as a scanner averages
    double rotation = 0;      // degrees (clockwise), about the page's top-left corner
    int darkBorder = 0;       // rows of dark scanner border across the top-left corner
    int noise = 0;            // random darkening of each channel, up to this much
    unsigned seed = 1;
    bool omitReferenceBox = false;
};

// Field values to mark; a blank or "N" character leaves a column or row unmarked.
struct SheetValues {
    QString ssn;          // 9 digits
    QString dob;          // 6 digits mmddyy
    QString bac;          // 3 digits: lead column, then the two decimals
    QString arrest;       // 6 digits mmddyy
    QString gender, race, education, marital; // one digit: the list position (1 = first bubble)
    QString counts;       // 8 digits, count k marks bubble k
    QString staffBac;     // 3 digits
    QString staffPriorDui;// 1 digit
    QString answers;      // 140 digits, 0 = unmarked, c = bubble c - 1
};

// Adds the marks for `values` (darkness k) to spec.marks.
void MarkValues(SyntheticSheetSpec& spec, const SheetValues& values, int k = 200);

// The filled sheet as an 850 x 1400 RGB scan at 100 dpi.
QImage MakeSyntheticSheet(const std::vector<ScanItemRow>& rows, const SyntheticSheetSpec& spec);
