#pragma once
#include "scan/MarkImage.h"
#include "scan/ScanLayout.h"

#include <QDate>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <vector>

// How sure the reading is of one field: nothing marked, one clear mark, several marks (the
// darkest was taken), or a mark near the threshold (a light mark taken, or one that just
// missed). The last two are doubtful: the review windows point staff to them.
enum class MarkConfidence { Unmarked, Clear, Several, Faint };
inline bool IsDoubtful(MarkConfidence c) { return c == MarkConfidence::Several || c == MarkConfidence::Faint; }

// The ink count of the square a bubble or box test looks at, with what the confidence needs.
struct BoxInk {
    int ink = 0;    // pixels that are not pure white after the threshold
    int firm = 0;   // pixels well above the threshold (K of 138 or more): a firm pencil mark
    int tinted = 0; // pixels above the bottom level (any trace darker than paper specks)
};
// BoxAt: the square whose top-left corner is (x, y) in image pixels; n = 8 looks at 8 x 8
// pixels and finds a box with at least 20 ink pixels (more than 0.3 × 64), n = 14 looks at
// 15 x 15 pixels and finds a mark with at least 10 (more than 0.05 × 196).
bool BoxAt(const MarkImage& image, int x, int y, int n, BoxInk* ink = nullptr);

// One field as read.
struct FieldRead {
    bool read = false;  // false: the step failed and was skipped
    QString result;     // "N", "0" or the digit the reader gives
    MarkConfidence confidence = MarkConfidence::Unmarked;
    int chosen = -1;           // bubble taken, -1 for none
    std::vector<int> darkness; // ink count of each marked bubble (0 when unmarked)
    QString fault;             // why the step failed
};

struct SheetReading {
    enum class Outcome { Read, NoAnchor, NoReference };
    Outcome outcome = Outcome::Read;
    QPoint anchor;    // image pixels
    QPoint reference; // relative to the anchor
    float skew = 0;   // degrees

    QString SSN, DOB, Age, BAC, ArrestDate, Gender, Race, Education, Marital;
    std::array<QString, 8> Counts; // court-history counts 1-8
    QString StaffBAC, StaffPriorDUI;
    QString Answers; // shorter than 140 when an answer row failed

    std::vector<FieldRead> rows; // one per row read (index 0 is row 1)

    // The "Scan Error" message for a sheet whose boxes were not found (empty otherwise).
    QString ErrorMessage() const;
    // Names of the doubtful fields: "SSN", "DOB", "BAC", "ArrestDate", "Gender", "Race",
    // "Education", "Marital", "Count1".."Count8", "StaffBAC", "StaffPriorDUI", "Item n".
    QStringList Doubtful() const;
    std::set<int> DoubtfulItems() const; // answer items 1-140
};

// Called for every row with the position computed for this sheet: stores it as the row's X and
// y (ScanItem) and may throw, which skips that row's step.
using PositionWriter = std::function<void(const ScanItemRow& row, int x, int y)>;

// Finds the registration boxes and reads every row. `rows` get their X and y. `today` gives
// the year the age is counted from.
SheetReading ReadSheet(const MarkImage& image, std::vector<ScanItemRow>& rows,
                       const PositionWriter& writer, QDate today);
