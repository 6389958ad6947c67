#pragma once
// The scoring table file QOR2B.TXT read for checking and for rewriting its norms: every table
// as declared (lengths are not cut to the station's bounds, so a checker can report them) and
// where the norm block lies in the file.
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

namespace TableFileLayout {
constexpr int kItems = 140;
constexpr int kSectionEnd[4] = {0, 84, 118, 140};
constexpr int kMaxPercentiles = 78, kMaxStressPercentiles = 55, kMaxStressThresholds = 56,
              kMaxScaleItems = 31;
inline const char* const kScaleNames[7] = {"", "Truthfulness", "Alcohol", "Driving", "Drugs",
                                           "Stress Coping", "list 6"};
inline const char* const kSexNames[3] = {"", "male", "female"};

inline int SectionOf(int item) { return item <= kSectionEnd[1] ? 1 : item <= kSectionEnd[2] ? 2 : 3; }
inline int PositionOf(int item) { return item - kSectionEnd[SectionOf(item) - 1]; }
inline int HighestCode(int section) { return section == 1 ? 2 : 4; }
} // namespace TableFileLayout

// Lines of a data file decoded and split as the station reads them (DecodeDataFile,
// SplitDataLines). Throws std::runtime_error when the file cannot be read.
QStringList ReadDataLines(const QString& path);

// The two kinds of read of the table files, as the station's scoring reads them: a field (the
// next comma- or line-separated value, quotes removed) and a whole line. Throws std::runtime_error with the line number when the
// file ends early or a number is malformed.
class TableReader {
public:
    explicit TableReader(QStringList lines) : lines_(std::move(lines)) {}
    int LineNumber() const { return line_ + 1; }
    // Index of the line the next Line() takes.
    int NextLineIndex() const { return col_ > 0 ? line_ + 1 : line_; }
    QString Field();
    int Number(const QString& what);
    QString Line();

private:
    QStringList lines_;
    int line_ = 0;
    int col_ = 0;
};

struct TableFile {
    std::vector<int> significant;                         // 34
    std::array<std::array<QString, 5>, 4> keys;           // [section 1..3][code]
    std::map<std::array<int, 3>, std::vector<int>> norms; // {sex, group, scale 1..4}
    std::map<std::array<int, 2>, std::vector<int>> stressPct, stressThr; // {sex, group}
    std::map<int, std::vector<int>> lists;                // 1..4, 6
    std::vector<int> floorItems;                          // 43
    std::array<std::vector<int>, 5> itemFloor;            // [2..4]
    std::array<std::vector<int>, 6> truthCorr;            // [2..5]
    QStringList lines;                                    // the file
    int normsBegin = 0; // index of the first line of the norm block (the male norms caption)
    int normsEnd = 0;   // index of the line after it (the item lists caption)

    // Points an answer code earns an item; 0 where the key strings do not say.
    int Points(int item, int code) const;
    int MaxPoints(int item) const;
    // The highest raw score a client can reach on scale 1..4 (items, court history and the
    // largest Truthfulness correction), and on Stress Coping.
    int ReachableRaw(int scale) const;
    int ReachableStress() const;
};

// Throws std::runtime_error naming the line of the first fault.
TableFile ReadTableFile(const QString& path);
