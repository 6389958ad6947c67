/*
 * Turns one client record into raw scores, percentiles, a substance-use classification and a
 * probability category, all kept in one ScoreResult. ScoreClient runs five steps in a fixed order,
 * and each step reads what the earlier ones wrote. The record is copied in, keyed item points are
 * summed per scale, the sums are mapped through norm tables with Truthfulness corrections and item
 * floors, percentiles are raised from court and staff history, dependency and abuse criteria are
 * counted, and weighted terms are summed into a category. Court values written as "N" by the first
 * step are rewritten to "-1" by the floors step, and later steps read that form. Arrays are
 * indexed from 1: items 1..140, scales 1..6.
 */
#include "scoring/Scoring.h"

#include "scoring/ScoringMath.h"

#include <algorithm>

using namespace ScoringMath;

namespace {

// The numerator items of the scale 5 ratio; an omitted answer counts as 1.
constexpr int kStressGroupA[] = {85, 89, 92, 94, 95, 99, 101, 105, 107, 109, 110, 111, 114, 116, 117};
// The denominator items; an omitted answer counts as 4, so omissions lower the ratio.
constexpr int kStressGroupB[] = {86, 87, 88, 90, 91, 93, 97, 98, 100, 103, 104, 106, 108, 113, 115};

int ValInt(const QString& text) { return ToInt(Val(text)); }

} // namespace

bool AdmittedByAnswer(const ScoreResult& r, int item) { return IsBetween(r.ItemAnswer[item], 1, 3); }
bool AdmittedByPoints(const ScoreResult& r, int item) { return r.ItemPoints[item] > 0; }

// For example, 39 gives 1, 40 gives 2, 89 gives 3 and 90 gives 4.
int RiskRange(int percentile) {
    if (percentile < 40) return 1;
    if (percentile < 70) return 2;
    if (percentile < 90) return 3;
    return 4;
}

// CourtValue[1..11] follow kCourt's order: [1] prior DUIs, [5] moving violations, [6] accidents,
// [7] alcohol arrests, [8] drug arrests, [11] BAC.
void PrepareClientForScoring(ScoreResult& r, const ClientRecord& client) {
    constexpr Field kCourt[] = {Field::PriorDUI, Field::COSupervision, Field::Reckless, Field::SSSuspend,
                                Field::MViolations, Field::Accidents, Field::AlcoholArrests,
                                Field::DrugArrests, Field::TotalArrests, Field::DateOfPresentArrest,
                                Field::BAC};
    for (int k = 1; k <= 11; ++k) {
        r.CourtValue[k] = client.Trimmed(kCourt[k - 1]);
        // A stored -1 becomes "N", so it is later treated the same as a typed N.
        if (r.CourtValue[k] == QLatin1String("-1")) r.CourtValue[k] = QStringLiteral("N");
    }
    r.StaffValue[1] = client.Trimmed(Field::StPriorDUI);
    r.StaffValue[2] = client.Trimmed(Field::StBAC);
    r.Age = client.Trimmed(Field::Age);
    r.Gender = client.Trimmed(Field::Gender);
    r.Race = client.Trimmed(Field::Race);
    r.Education = client.Trimmed(Field::Education);
    // Answer code 0 means the item was omitted; the omission counts and criteria below rely on
    // this.
    for (int k = 1; k <= 140; ++k) r.ItemAnswer[k] = int(Val(QString(client.Answer(k))));
}

void ComputeRawScores(ScoreResult& r, const ScoringTables& t) {
    r.RawScore.fill(0);
    r.Percentile.fill(0);
    r.OmittedCount.fill(0);
    r.KeyedCount.fill(0);
    r.ItemPoints.fill(0);
    // The highest answer code that has a key string in each section: 2 in section 1, 4 in sections
    // 2 and 3. Index 0 is unused.
    constexpr int kHighestCode[] = {0, 2, 4, 4};
    // Scale 5 is not keyed; its raw score is the ratio computed below.
    for (int s : {1, 2, 3, 4, 6}) {
        for (int item : t.ScaleItems[s]) {
            if (!IsBetween(item, 1, 140)) continue; // the loader refuses these
            // Item 100 lies in section 2 at position 16, and item 130 in section 3 at position 12.
            const int section = item <= 84 ? 1 : item <= 118 ? 2 : 3;
            const int position = item - (section == 1 ? 0 : section == 2 ? 84 : 118);
            const int code = r.ItemAnswer[item];
            if (code == 0) r.OmittedCount[s] += 1;
            // A code with no key string (5..9, or 3 and 4 in section 1) earns nothing.
            int points = 0;
            if (IsBetween(code, 0, kHighestCode[section])) {
                const QString& key = t.KeyString[section][code];
                // The key string's character at the item's position gives the points. A key
                // shorter than the position gives 0.
                if (position <= key.size()) points = int(Val(QString(key[position - 1])));
            }
            r.ItemPoints[item] = points;
            r.RawScore[s] += points;
            if (points > 0) r.KeyedCount[s] += 1;
        }
    }

    // Answer 1 to item 138 takes 2 from scale 4, and answer 2 takes 2 from scale 2.
    if (r.ItemAnswer[138] == 1) r.RawScore[4] -= 2;
    if (r.ItemAnswer[138] == 2) r.RawScore[2] -= 2;

    for (int item = 85; item <= 118; ++item)
        if (r.ItemAnswer[item] == 0) r.OmittedCount[5] += 1;
    int sumA = 0, sumB = 0;
    for (int item : kStressGroupA) sumA += r.ItemAnswer[item] == 0 ? 1 : r.ItemAnswer[item];
    for (int item : kStressGroupB) sumB += r.ItemAnswer[item] == 0 ? 4 : r.ItemAnswer[item];
    // The division is integer, so sumA 30 and sumB 45 give 30*60/45 = 40.
    if (sumB > 0) r.RawScore[5] = (sumA * 60) / sumB;
    // This is fixed at 4, so scale 5 always passes the KeyedCount >= 2 test for the Truthfulness
    // correction.
    r.KeyedCount[5] = 4;

    int trueAnswers = 0;
    for (int item = 1; item <= 84; ++item)
        if (r.ItemAnswer[item] == 1) ++trueAnswers;
    // int(84*0.95) is 79, so 80 or more answers of 1 among items 1..84 force scale 1's raw score
    // to 99.
    if (int(84 * 0.95) < trueAnswers) r.RawScore[1] = 99;

    // Court history adds to the raw scores, each count capped. Moving violations add (count+1)/2,
    // capped at 6; for example, 7 violations add 4 and 12 add 6.
    const int priorDuis = std::min(ValInt(r.CourtValue[1]), 5);
    r.RawScore[2] += priorDuis;
    r.RawScore[3] += priorDuis;
    r.RawScore[3] += std::min(ToInt(Val(r.CourtValue[5]) + 1) / 2, 6);
    r.RawScore[3] += std::min(ValInt(r.CourtValue[6]), 5);
    r.RawScore[2] += std::min(ValInt(r.CourtValue[7]), 5);
    r.RawScore[4] += std::min(ValInt(r.CourtValue[8]), 5);
}

namespace {

// Floor column from moderate (a) and strong (b) admissions; 0 for no floor.
int FloorColumn(int a, int b) {
    // The first four pairs are fixed; otherwise a+b below 3 gives no floor and a+b of 3 or more
    // gives column a+b+1, capped at 11. For example, a=2, b=1 gives column 4, and a=1, b=0 gives
    // 0.
    if (a == 0 && b == 1) return 1;
    if (a == 2 && b == 0) return 2;
    if (a == 1 && b == 1) return 3;
    if (a == 0 && b == 2) return 4;
    const int h = a + b;
    if (h < 3) return 0;
    return std::min(h + 1, 11);
}

void ApplyItemFloor(ScoreResult& r, const ScoringTables& t, int s) {
    int a = 0, b = 0;
    // FloorItems 1..14 belong to scale 2, 15..29 to scale 3 and 30..43 to scale 4.
    const int first = s == 2 ? 1 : s == 3 ? 15 : 30;
    const int last = s == 2 ? 14 : s == 3 ? 29 : 43;
    for (int j = first; j <= last; ++j) {
        const int item = t.FloorItems[j];
        if (!IsBetween(item, 1, 140)) continue;
        const int points = r.ItemPoints[item];
        // On scale 3, items below 90 count as moderate at 1 or 2 points and strong at 3 or more.
        // Items 90 and above count only at exactly 2 points, as moderate.
        if (s == 3) {
            if (item < 90) {
                if (points == 1 || points == 2) ++a;
                else if (points >= 3) ++b;
            } else if (points == 2) {
                ++a;
            }
        } else if (item == 138) {
            // Item 138 counts by its answer and not its points: answers 1 or 3 for scale 2,
            // answers 2 or 3 for scale 4.
            const int answer = r.ItemAnswer[138];
            if (s == 2 ? (answer == 1 || answer == 3) : (answer == 2 || answer == 3)) ++a;
        } else if (points == 2) {
            ++a;
        } else if (points == 3) {
            ++b;
        }
    }
    if (const int column = FloorColumn(a, b)) RaiseToFloor(r.Percentile[s], t.ItemFloor[s][column]);
}

// Percentiles 10..89 give their tens digit, 90..94 give 9, and anything else gives 0, meaning no
// correction; for example, 57 gives band 5.
int TruthBand(int percentile) {
    if (percentile < 10 || percentile > 94) return 0;
    return percentile >= 90 ? 9 : percentile / 10;
}

} // namespace

void ConvertToPercentiles(ScoreResult& r, const ScoringTables& t) {
    const int gender = int(Val(r.Gender));
    // Any gender code other than 1 or 2 uses the norms for 1. Race code 4 selects group 2, codes
    // 6..8 select group 3, and all other codes select group 1.
    r.NormSex = gender == 1 || gender == 2 ? gender : 1;
    const int race = int(Val(r.Race));
    r.NormGroup = race == 4 ? 2 : (race >= 6 && race <= 8) ? 3 : 1;

    for (int s = 1; s <= 4; ++s) {
        // PercentileTable is indexed by group then sex, whereas StressThreshold below is indexed
        // by sex then group.
        const std::vector<int>& table = t.PercentileTable[s][r.NormGroup][r.NormSex];
        const int raw = r.RawScore[s];
        // A raw score beyond the table, or 4 or more omissions, gives 99. A raw score of 0 or less
        // gives 0, and raw 5 reads table[4].
        if (raw <= int(table.size()) && r.OmittedCount[s] < 4) {
            r.Percentile[s] = raw <= 0 ? 0 : table[size_t(raw - 1)];
            if (s >= 2) {
                // A scale with few keyed items is capped: 28 with one keyed item, 38 with two.
                if (r.KeyedCount[s] == 1 && r.Percentile[s] > 28) r.Percentile[s] = 28;
                else if (r.KeyedCount[s] == 2 && r.Percentile[s] > 38) r.Percentile[s] = 38;
            }
        } else {
            r.Percentile[s] = 99;
        }

        // Scale 1 comes first in the loop, so its corrections reach the raw scores of scales 2..4
        // before those scales are looked up.
        if (s == 1) {
            if (const int band = TruthBand(r.Percentile[1])) {
                for (int u = 2; u <= 5; ++u)
                    if (r.KeyedCount[u] >= 2) r.RawScore[u] += t.TruthCorrection[u][band];
            }
            // Above 94 the test is invalid. TruthBand gave 0 here, so only band 9's correction is
            // added, and the return skips the item floors and the scale 5 lookup.
            if (r.Percentile[1] > 94) {
                for (int u = 2; u <= 5; ++u) {
                    r.Percentile[u] = 99;
                    if (r.KeyedCount[u] >= 2) r.RawScore[u] += t.TruthCorrection[u][9];
                }
                return;
            }
        } else {
            ApplyItemFloor(r, t, s);
        }
    }

    // A non-positive ratio gives 99.
    if (r.RawScore[5] <= 0) {
        r.Percentile[5] = 99;
        return;
    }
    const std::vector<int>& thresholds = t.StressThreshold[r.NormSex][r.NormGroup];
    const std::vector<int>& percentiles = t.StressPercentile[r.NormGroup][r.NormSex];
    const int m = int(thresholds.size());
    // Finds k with thresholds[k-1] < raw <= thresholds[k]. For example, thresholds {0,10,20} and
    // raw 15 give k=2 and percentiles[1]. A raw score outside every interval leaves the 0 from
    // ComputeRawScores.
    for (int k = 1; k <= m - 1; ++k) {
        if (thresholds[size_t(k - 1)] < r.RawScore[5] && r.RawScore[5] <= thresholds[size_t(k)]) {
            // An entry beyond the percentiles the file gave is 0.
            r.Percentile[5] = k <= int(percentiles.size()) ? percentiles[size_t(k - 1)] : 0;
            return;
        }
    }
}

namespace {

bool StartsWith(const QString& text, char c) { return !text.isEmpty() && text[0] == QLatin1Char(c); }

// Raises the percentile to the floor; true when it did.
bool Raise(int& percentile, int floor) {
    if (percentile >= floor) return false;
    percentile = floor;
    return true;
}

} // namespace

void ApplyCourtHistoryFloors(ScoreResult& r) {
    auto& flag = r.ReasonFlags;
    // Court counts 1..9 that begin with N or n become "-1". BAC accepts only capital N (giving -1)
    // or R (giving -2), and item 10 is left unchanged.
    for (int k = 1; k <= 9; ++k)
        if (StartsWith(r.CourtValue[k], 'N') || StartsWith(r.CourtValue[k], 'n')) r.CourtValue[k] = QStringLiteral("-1");
    r.StaffMark.fill(QStringLiteral(" "));
    r.RaisedByHistory.fill(0);
    flag.fill(false);
    if (StartsWith(r.CourtValue[11], 'N')) r.CourtValue[11] = QStringLiteral("-1");
    else if (StartsWith(r.CourtValue[11], 'R')) r.CourtValue[11] = QStringLiteral("-2");

    const QString star = QStringLiteral("*");
    // The BAC used, in priority order: staff R gives -200, staff N with no court BAC gives -100, a
    // positive staff value gives its hundredths, and otherwise the court BAC is used. A star marks
    // a staff-supplied value.
    if (StartsWith(r.StaffValue[2], 'R')) {
        r.BacHundredths = -200;
        r.StaffMark[0] = star;
    } else if (StartsWith(r.StaffValue[2], 'N') && r.CourtValue[11] == QLatin1String("-1")) {
        r.BacHundredths = -100;
        r.StaffMark[0] = star;
    } else if (Val(r.StaffValue[2]) > 0) {
        r.BacHundredths = Hundredths(Val(r.StaffValue[2]));
        r.StaffMark[0] = star;
    } else {
        r.BacHundredths = Hundredths(Val(r.CourtValue[11]));
    }

    for (int k = 1; k <= 4; ++k) r.PriorCount[k] = ValInt(r.CourtValue[k]);
    // A staff prior-DUI value other than N replaces the court count. Staff N keeps the court count
    // unless that count is also not available.
    if (StartsWith(r.StaffValue[1], 'N') && r.CourtValue[1] == QLatin1String("-1")) {
        r.PriorCount[1] = -1;
        r.StaffMark[1] = star;
    } else if (!StartsWith(r.StaffValue[1], 'N')) {
        r.PriorCount[1] = ValInt(r.StaffValue[1]);
        r.StaffMark[1] = star;
    }
    r.PriorDuiTotal = 0;
    // Only positive counts are added, so a -1 (not available) adds nothing.
    for (int k = 1; k <= 3; ++k)
        if (r.PriorCount[k] > 0) r.PriorDuiTotal += r.PriorCount[k];
    r.AgeYears = ValInt(r.Age);

    // Alcohol Scale.
    int& alcohol = r.Percentile[2];
    // This is kept so that the BAC reason is credited only for a rise made by the BAC floors.
    const int before = alcohol;
    const int bac = r.BacHundredths;
    if (bac == -200) {
        RaiseToFloor(alcohol, 54);
    } else if (bac == -100) {
        RaiseToFloor(alcohol, 39);
    } else {
        // Columns: under 21 without / with prior DUIs, 21 and over without / with.
        struct Row { int low, high, floor[4]; };
        static constexpr Row kBacFloors[] = {
            {2, 7, {36, 38, 0, 0}},      {8, 14, {39, 42, 36, 39}},   {15, 17, {43, 52, 44, 56}},
            {18, 19, {53, 66, 55, 68}},  {20, 25, {89, 90, 71, 86}},  {26, 32767, {89, 90, 89, 90}},
        };
        // Age 19 with one prior gives column 1, so a BAC of 16 falls in row 15..17 and gets floor
        // 52. Age 30 with no priors and a BAC of 5 gets floor 0, meaning none.
        const int column = (r.AgeYears < 21 ? 0 : 2) + (r.PriorDuiTotal <= 0 ? 0 : 1);
        for (const Row& row : kBacFloors)
            if (IsBetween(bac, row.low, row.high) && row.floor[column] > 0) RaiseToFloor(alcohol, row.floor[column]);
    }
    if (alcohol > before) {
        r.RaisedByHistory[2] = 1;
        flag[ScoreResult::BacReason] = true;
    }
    static constexpr int kDuiAlcoholFloor[] = {0, 70, 79, 84, 89, 93};
    // Prior totals of 1..5 give floors 70, 79, 84, 89 and 93, and totals above 5 use 93. The
    // reason is flagged only when Raise actually lifts the percentile.
    if (r.PriorDuiTotal >= 1 && Raise(alcohol, kDuiAlcoholFloor[std::min(r.PriorDuiTotal, 5)])) {
        r.RaisedByHistory[2] = 1;
        flag[ScoreResult::DuiAlcohol] = true;
    }
    const double alcoholArrests = Val(r.CourtValue[7]);
    // 1, 2, 3 and 4 or more alcohol arrests give floors 46, 57, 72 and 87; any other value, -1
    // included, gives no floor.
    const int arrestFloor = alcoholArrests == 1 ? 46 : alcoholArrests == 2 ? 57 : alcoholArrests == 3 ? 72
                          : alcoholArrests >= 4 ? 87 : 0;
    if (arrestFloor && Raise(alcohol, arrestFloor)) {
        r.RaisedByHistory[2] = 1;
        flag[ScoreResult::AlcoholArrests] = true;
    }

    // Driving Scale: each step tests the value the step before left.
    int& driving = r.Percentile[3];
    // Leaves only the given reason among the three driving reasons, so the last step that raised
    // the percentile names the reason.
    auto only = [&flag](ScoreResult::Reason keep) {
        flag[ScoreResult::DuiDriving] = flag[ScoreResult::MovingViolations] = flag[ScoreResult::Accidents] = false;
        flag[keep] = true;
    };
    static constexpr int kDuiDrivingFloor[] = {0, 41, 68, 71, 90, 92};
    if (r.PriorDuiTotal >= 1 && Raise(driving, kDuiDrivingFloor[std::min(r.PriorDuiTotal, 5)])) {
        r.RaisedByHistory[3] = 1;
        flag[ScoreResult::DuiDriving] = true;
    }
    const double accidents = Val(r.CourtValue[6]);
    const int moving = ValInt(r.CourtValue[5]);
    if (accidents == 2 && Raise(driving, 56)) {
        r.RaisedByHistory[3] = 1;
        only(ScoreResult::Accidents);
    }
    if (IsBetween(moving, 8, 10) && Raise(driving, 69)) {
        r.RaisedByHistory[3] = 1;
        only(ScoreResult::MovingViolations);
    }
    if (accidents == 3 && Raise(driving, 70)) {
        r.RaisedByHistory[3] = 1;
        only(ScoreResult::Accidents);
    }
    // Both tests use the value from before either of them runs. When both hold, Accidents is the
    // reason left.
    if (driving < 89) {
        if (moving >= 11) {
            driving = 89;
            r.RaisedByHistory[3] = 1;
            only(ScoreResult::MovingViolations);
        }
        if (accidents >= 4) {
            driving = 89;
            r.RaisedByHistory[3] = 1;
            only(ScoreResult::Accidents);
        }
    }

    // Drugs Scale.
    int& drugs = r.Percentile[4];
    const double drugArrests = Val(r.CourtValue[8]);
    const int drugFloor = drugArrests == 1 ? 40 : drugArrests == 2 ? 69 : drugArrests == 3 ? 70
                        : drugArrests >= 4 ? 91 : 0;
    if (drugFloor && Raise(drugs, drugFloor)) {
        r.RaisedByHistory[4] = 1;
        flag[ScoreResult::DrugArrests] = true;
    }
    // Answers 1..3 to item 133 give floors 41, 67 and 71. When this raises the percentile, it
    // replaces the drug-arrest reason.
    static constexpr int kTreatmentFloor[] = {0, 41, 67, 71};
    const int treatment = r.ItemAnswer[133];
    if (IsBetween(treatment, 1, 3) && Raise(drugs, kTreatmentFloor[treatment])) {
        r.RaisedByHistory[4] = 1;
        flag[ScoreResult::DrugTreatment] = true;
        flag[ScoreResult::DrugArrests] = false;
    }
}

void ClassifySubstanceUse(ScoreResult& r) {
    r.OmissionFound = false;
    r.Physiological = false;
    // True when any listed item was answered. When all were omitted, OmissionFound is set and the
    // criterion is not counted.
    auto answered = [&r](std::initializer_list<int> items) {
        for (int item : items)
            if (r.ItemAnswer[item] != 0) return true;
        r.OmissionFound = true;
        return false;
    };
    auto byAnswer = [&r](int item) { return AdmittedByAnswer(r, item); };
    auto byPoints = [&r](std::initializer_list<int> items) {
        for (int item : items)
            if (AdmittedByPoints(r, item)) return true;
        return false;
    };

    int dependency = 0;
    // A BAC of 20 hundredths or more satisfies the first criterion by itself. The first two
    // criteria also mark the use as physiological, and 3 or more met criteria meet dependency.
    if (answered({21, 127}) && (byAnswer(127) || byPoints({21}) || r.BacHundredths >= 20)) {
        ++dependency;
        r.Physiological = true;
    }
    if (answered({131, 128}) && (byAnswer(131) || byAnswer(128))) {
        ++dependency;
        r.Physiological = true;
    }
    if (answered({25, 120, 29, 43}) && (byAnswer(120) || byPoints({25, 29, 43}))) ++dependency;
    if (answered({133, 130, 55}) && (byAnswer(130) || byPoints({133, 55}))) ++dependency;
    if (answered({18, 124}) && (byAnswer(124) || byPoints({18}))) ++dependency;
    if (answered({66, 125}) && (byAnswer(125) || byPoints({66}))) ++dependency;
    if (answered({49, 126}) && (byAnswer(126) || byPoints({49}))) ++dependency;
    r.DependencyMet = dependency >= 3;

    // Unavailable counts are "-1" by now, so they never reach 2.
    const bool legalProblems = Val(r.CourtValue[1]) >= 2 || Val(r.CourtValue[7]) >= 2 || Val(r.CourtValue[8]) >= 2;
    const int a129 = r.ItemAnswer[129];
    r.AbuseCount = 0;
    // Answer 1 or 3 to item 129 meets this criterion; answer 2 meets the next one.
    if (answered({34, 27, 44, 66, 119, 129}) && (byAnswer(119) || byPoints({34, 27, 44, 66}) || a129 == 1 || a129 == 3))
        ++r.AbuseCount;
    if (answered({129, 121}) && (byAnswer(121) || a129 == 2)) ++r.AbuseCount;
    if (answered({122}) && (byAnswer(122) || legalProblems)) ++r.AbuseCount;
    if (answered({6, 123, 36, 71}) && (byAnswer(123) || byPoints({6, 36, 71}))) ++r.AbuseCount;
    r.AbuseMet = r.AbuseCount >= 1;

    // Code 2 (dependent) takes precedence over code 1 (abuse).
    r.ClassificationCode = (r.ItemAnswer[84] == 1 || r.DependencyMet) ? 2 : r.AbuseMet ? 1 : 0;
}

void ComputeProbabilityCategory(ScoreResult& r) {
    // A count not available ("-1") weighs nothing.
    auto count = [&r](int k) { return r.CourtValue[k] == QLatin1String("-1") ? 0.0 : Val(r.CourtValue[k]); };
    const double supervisions = std::min(count(2), 6.0);
    const double reckless = std::min(count(3), 11.0);
    const double suspensions = std::min(ToInt(count(4)), 15);
    const double moving = std::min(count(5), 26.0);
    const double accidents = std::min(count(6), 6.0);
    const double alcoholArrests = std::min(count(7), 10.0);
    const double drugArrests = std::min(ToInt(count(8)), 9);
    const double bac = double(std::min(float(Val(r.CourtValue[11])), 0.3f));
    const double age = std::min(ToInt(Val(r.Age)), 80);
    const double education = Val(r.Education), gender = Val(r.Gender), race = Val(r.Race);
    const auto& raw = r.RawScore;

    auto term = [](double inside) { return ToInt(10 * inside); };
    // Each term is multiplied by 10 and converted by ToInt separately, so the total is a sum of
    // nine integers.
    int total = term(0.003013 * age - 0.011985 * education) +
                term(-0.018904 * gender - 0.009994 * race) +
                term(0.683124 * supervisions + 0.086434 * reckless) +
                term(0.083727 * suspensions + 0.007403 * moving) +
                term(-0.001012 * accidents + 0.004613 * alcoholArrests) +
                term(-0.042695 * bac - 0.032688 * drugArrests) +
                term(0.001819 * raw[1] + 0.014081 * raw[2] + 0.001659 * raw[3]) +
                term(0.000765306 * raw[5] - 0.008279 * raw[4]) +
                term(0.153676 * r.ClassificationCode - 0.210204);
    total = std::max(total, 0);

    // A total of 12 or more is severe whatever the classification. Item 84 answered 1 or
    // dependency met gives at least HIGH, and abuse met gives at least INTERMEDIATE.
    if (total >= 12) r.ProbabilityCategory = QStringLiteral("SEVERE PROBABILITY");
    else if (r.ItemAnswer[84] == 1 || IsBetween(total, 8, 11) || r.DependencyMet)
        r.ProbabilityCategory = QStringLiteral("HIGH PROBABILITY");
    else if (IsBetween(total, 4, 7) || r.AbuseMet) r.ProbabilityCategory = QStringLiteral("INTERMEDIATE PROBABILITY");
    else r.ProbabilityCategory = QStringLiteral("LOW PROBABILITY");
}

// Stops after the raw scores, so the percentiles stay 0.
ScoreResult ScoreRawScores(const ClientRecord& client, const ScoringTables& tables) {
    ScoreResult r;
    PrepareClientForScoring(r, client);
    ComputeRawScores(r, tables);
    return r;
}

// The steps must run in this order: the floors need the looked-up percentiles, and the
// classification and category need the rewritten court values and the BAC.
ScoreResult ScoreClient(const ClientRecord& client, const ScoringTables& tables) {
    ScoreResult r = ScoreRawScores(client, tables);
    ConvertToPercentiles(r, tables);
    ApplyCourtHistoryFloors(r);
    ClassifySubstanceUse(r);
    ComputeProbabilityCategory(r);
    return r;
}
