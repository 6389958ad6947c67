#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

// A report run that cannot go on: a table or paragraph file missing, short or malformed, or
// the report file not writable. The message names the file (and line where one applies) and
// is meant for the person at the station.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message);
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// The scoring file QOR2B.TXT: keys, norms, floors and corrections. Index 0 of every 1-based
// table is unused, so the code reads like the rules it follows.
struct ScoringTables {
    static constexpr int MaxPercentiles = 78;
    static constexpr int MaxStressPercentiles = 55;
    static constexpr int MaxStressThresholds = 56;
    static constexpr int MaxScaleItems = 31;

    std::array<int, 35> SignificantKeys{};           // 1..34
    std::array<std::array<QString, 5>, 4> KeyString; // [section 1..3][code 0..4]
    // [scale 1..4][group 1..3][sex 1..2]: percentile of raw score r at index r - 1.
    std::array<std::array<std::array<std::vector<int>, 3>, 4>, 5> PercentileTable;
    std::array<std::array<std::vector<int>, 3>, 4> StressPercentile; // [group][sex], k at k - 1
    std::array<std::array<std::vector<int>, 4>, 3> StressThreshold;  // [sex][group], k at k - 1
    std::array<std::vector<int>, 7> ScaleItems;                      // lists 1..4 and 6
    std::array<int, 44> FloorItems{};                                // 1..43
    std::array<std::array<int, 12>, 5> ItemFloor{};                  // [scale 2..4][column 1..11]
    std::array<std::array<int, 10>, 6> TruthCorrection{};            // [scale 2..5][band 1..9]
};

// The report-text file QOR2RPT.TXT. Entry 0 of the code tables is "N/A".
struct ReportTexts {
    std::array<QString, 3> GenderNames;
    std::array<QString, 3> ThreeEntryTable; // read for the layout, not printed
    std::array<QString, 10> RaceNames;
    std::array<QString, 6> EducationNames;
    std::array<QString, 6> MaritalNames;
    std::array<QString, 6> ScaleNames;         // 1..5
    std::array<QString, 5> RangeNames;         // 1..4: paragraph headings
    std::array<QString, 5> RangeLabels;        // 1..4: printed
    std::array<QString, 35> SignificantLines;  // 1..34
    std::array<QString, 89> SectionThreeLines; // 1..88: item 119 choice 1 ... item 140 choice 4

    // The name of a code, "N/A" for a code outside the table.
    template <size_t N>
    static const QString& NameOf(const std::array<QString, N>& table, int code) {
        return code >= 1 && code < int(N) ? table[size_t(code)] : table[0];
    }
};

struct ScoringData {
    ScoringTables tables;
    ReportTexts texts;
};

// Text of a shipped data file: UTF-8, or Windows-1252 for a file that is not valid UTF-8.
QString DecodeDataFile(const QByteArray& bytes);
// Lines of a text, split at CR LF, CR or LF. A final line end does not make an empty line.
QStringList SplitDataLines(const QString& text);
// Reads a whole data file of the station folder. Throws ReportError naming the file.
QByteArray ReadDataFile(const QString& path);

// Parsers of the two files; `fileName` names the file in messages. Throw ReportError on a
// file that is short, declares more entries than a table holds, or holds a value that is
// not what its place calls for. Nothing is ever read past a table's bound.
ScoringTables ParseScoringTables(const QByteArray& bytes, const QString& fileName);
ReportTexts ParseReportTexts(const QByteArray& bytes, const QString& fileName);

// Reads QOR2RPT.TXT and QOR2B.TXT from the station folder.
ScoringData LoadScoringTables(const QString& stationDir);
