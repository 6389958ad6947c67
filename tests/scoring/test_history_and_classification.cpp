// Court-history floors, the substance classification and the probability category, checked
// by hand against their rules.
#include "ScoringFixture.h"
#include "scoring/Classification.h"

#include <gtest/gtest.h>

namespace {

using R = ScoreResult;

// The neutral client with fields changed, prepared, with the given looked-up percentiles, then
// raised by the history.
ScoreResult Floored(std::initializer_list<std::pair<Field, const char*>> fields, std::array<int, 6> percentiles = {},
                    std::initializer_list<std::pair<int, char>> answers = {}) {
    ClientRecord c = NeutralClient();
    for (auto [f, v] : fields) c.Set(f, QString::fromLatin1(v));
    Answer(c, answers);
    ScoreResult r;
    PrepareClientForScoring(r, c);
    r.Percentile = percentiles;
    ApplyCourtHistoryFloors(r);
    return r;
}

std::vector<int> SetFlags(const ScoreResult& r) {
    std::vector<int> set;
    for (int k = 0; k < R::ReasonCount; ++k)
        if (r.ReasonFlags[size_t(k)]) set.push_back(k);
    return set;
}

} // namespace

TEST(HistoryFloors, BacLevelsAndRefusal) {
    const struct { const char* bac; const char* staffBac; const char* age; const char* priorDui; int hundredths; const char* mark; int alcohol; } cases[] = {
        {".05", "R", "40", "0", -200, "*", 54},   // refused by staff, whatever the client said
        {"R", "", "40", "0", -200, " ", 54},      // refused by the client
        {"N", "N", "40", "0", -100, "*", 39},
        {"", "0.29", "40", "0", 29, "*", 89},     // single precision: 29, not 28
        {".53", "", "40", "0", 53, " ", 89},
        {".05", ".00", "20", "0", 5, " ", 36},    // under 21: the 2-7 row floors
        {".05", ".00", "20", "1", 5, " ", 70},    // 38 by BAC, then 70 by one prior DUI
        {".05", ".00", "21", "0", 5, " ", 0},     // 21 and over: the 2-7 row sets nothing
        {".15", "", "30", "0", 15, " ", 44},
        {".18", "", "30", "0", 18, " ", 55},
        {".20", "", "30", "0", 20, " ", 71},
        {".01", "", "30", "0", 1, " ", 0},
        {"n", "", "30", "0", 0, " ", 0},          // lower-case n is not converted: Val gives 0
    };
    for (const auto& k : cases) {
        const ScoreResult r = Floored({{Field::BAC, k.bac}, {Field::StBAC, k.staffBac}, {Field::Age, k.age},
                                       {Field::PriorDUI, k.priorDui}, {Field::StPriorDUI, k.priorDui}});
        EXPECT_EQ(r.BacHundredths, k.hundredths) << k.bac << "/" << k.staffBac;
        EXPECT_EQ(r.StaffMark[0], QLatin1String(k.mark)) << k.bac << "/" << k.staffBac;
        EXPECT_EQ(r.Percentile[2], k.alcohol) << k.bac << "/" << k.staffBac;
        EXPECT_EQ(r.RaisedByHistory[2], k.alcohol > 0 ? 1 : 0) << k.bac << "/" << k.staffBac;
    }
}

TEST(HistoryFloors, PriorDuisFromStaffOrCourt) {
    const struct { const char* court; const char* staff; int count; const char* mark; int total; } cases[] = {
        {"N", "N", -1, "*", 0}, {"3", "N", 3, " ", 3}, {"3", "", 0, "*", 0}, {"N", "2", 2, "*", 2}, {"1", "4", 4, "*", 4},
    };
    for (const auto& k : cases) {
        const ScoreResult r = Floored({{Field::PriorDUI, k.court}, {Field::StPriorDUI, k.staff}});
        EXPECT_EQ(r.PriorCount[1], k.count) << k.court << "/" << k.staff;
        EXPECT_EQ(r.StaffMark[1], QLatin1String(k.mark)) << k.court << "/" << k.staff;
        EXPECT_EQ(r.PriorDuiTotal, k.total) << k.court << "/" << k.staff;
    }
    // Supervisions and reckless reductions count toward the total, suspensions do not.
    const ScoreResult r = Floored({{Field::COSupervision, "1"}, {Field::Reckless, "1"}, {Field::SSSuspend, "3"}},
                                  {0, 0, 0, 80, 0, 0});
    EXPECT_EQ(r.PriorDuiTotal, 2);
    EXPECT_EQ(r.Percentile[2], 79);
    EXPECT_EQ(r.Percentile[3], 80); // above the 68 floor: not raised, no flag
    EXPECT_EQ(SetFlags(r), std::vector<int>{R::DuiAlcohol});
}

TEST(HistoryFloors, DrivingStepsKeepOnlyTheLastReason) {
    const struct { const char* accidents; const char* moving; int before; int after; std::vector<int> flags; } cases[] = {
        {"2", "9", 40, 69, {R::MovingViolations}}, // 56, then 69: only moving violations remains
        {"3", "0", 69, 70, {R::Accidents}},
        {"2", "0", 60, 60, {}},                     // already above 56
        {"5", "12", 10, 89, {R::Accidents}},        // both step-5 rules: accidents win
        {"0", "11", 88, 89, {R::MovingViolations}},
        {"4", "0", 89, 89, {}},
    };
    for (const auto& k : cases) {
        const ScoreResult r = Floored({{Field::Accidents, k.accidents}, {Field::MViolations, k.moving}}, {0, 0, 0, k.before, 0, 0});
        EXPECT_EQ(r.Percentile[3], k.after) << k.accidents << "/" << k.moving;
        EXPECT_EQ(SetFlags(r), k.flags) << k.accidents << "/" << k.moving;
        EXPECT_EQ(r.RaisedByHistory[3], k.after > k.before ? 1 : 0);
    }
}

TEST(HistoryFloors, DrugArrestsAndTreatment) {
    ScoreResult r = Floored({{Field::DrugArrests, "2"}});
    EXPECT_EQ(r.Percentile[4], 69);
    EXPECT_EQ(SetFlags(r), std::vector<int>{R::DrugArrests});
    r = Floored({{Field::DrugArrests, "2"}}, {}, {{133, '3'}});
    EXPECT_EQ(r.Percentile[4], 71);
    EXPECT_EQ(SetFlags(r), std::vector<int>{R::DrugTreatment}); // treatment clears the arrests flag
    r = Floored({{Field::DrugArrests, "4"}}, {}, {{133, '1'}});
    EXPECT_EQ(r.Percentile[4], 91);
    EXPECT_EQ(SetFlags(r), std::vector<int>{R::DrugArrests});
    r = Floored({{Field::AlcoholArrests, "1"}});
    EXPECT_EQ(r.Percentile[2], 46);
    EXPECT_EQ(SetFlags(r), std::vector<int>{R::AlcoholArrests});
}

namespace {
ScoreResult Classified(std::initializer_list<std::pair<int, char>> answers,
                       std::initializer_list<std::pair<Field, const char*>> fields = {}) {
    ClientRecord c = NeutralClient();
    Answer(c, answers);
    for (auto [f, v] : fields) c.Set(f, QString::fromLatin1(v));
    return Score(c);
}
} // namespace

TEST(Classification, Item84AloneMeansDependentOnce) {
    const ScoreResult r = Classified({{84, '1'}});
    EXPECT_FALSE(r.DependencyMet);
    EXPECT_EQ(r.ClassificationCode, 2);
    EXPECT_EQ(r.ProbabilityCategory, QStringLiteral("HIGH PROBABILITY"));
    const QString text = Classification::ParagraphText(r);
    EXPECT_TRUE(text.contains(QStringLiteral("does not apply. However, this person reports (item #84)")));
    EXPECT_FALSE(text.contains(QStringLiteral("substance abuse items")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("The 'once dependent, always dependent' theory is controversial. Some "
                                             "evaluators prefer considering Alcohol and Drugs Scale risk (abuse, "
                                             "dependency, relapse) scores.")));
}

TEST(Classification, HighBacAloneIsPhysiological) {
    // BAC .20 admits tolerance; items 120 and 124 admitted by answer make three criteria.
    const ScoreResult r = Classified({{120, '1'}, {124, '2'}}, {{Field::BAC, ".20"}, {Field::StBAC, ""}});
    EXPECT_TRUE(r.DependencyMet);
    EXPECT_TRUE(r.Physiological);
    const QString text = Classification::ParagraphText(r);
    EXPECT_TRUE(text.contains(QStringLiteral("These admissions include: # 120, 124, BAL>=.20.")));
    EXPECT_TRUE(text.contains(QStringLiteral("with physiological dependence  This client's self-ratings")));
}

TEST(Classification, OmissionsAndAbuse) {
    // Items 21 and 127 unanswered: the tolerance criterion is omitted.
    EXPECT_TRUE(Classified({{21, '0'}, {127, '0'}}).OmissionFound);
    EXPECT_FALSE(Classified({{21, '0'}}).OmissionFound);
    // Two prior DUIs set the legal flag, but item 122 unanswered omits abuse criterion 3.
    ScoreResult r = Classified({{122, '0'}}, {{Field::PriorDUI, "2"}, {Field::StPriorDUI, "2"}});
    EXPECT_TRUE(r.OmissionFound);
    EXPECT_EQ(r.AbuseCount, 0);
    r = Classified({}, {{Field::PriorDUI, "2"}, {Field::StPriorDUI, "2"}});
    EXPECT_EQ(r.AbuseCount, 1);
    // Criteria 1 (item 119) and 2 (item 121) admitted.
    r = Classified({{119, '1'}, {121, '3'}});
    EXPECT_EQ(r.AbuseCount, 2);
    EXPECT_TRUE(r.AbuseMet);
    EXPECT_EQ(r.ClassificationCode, 1);
    EXPECT_EQ(r.ProbabilityCategory, QStringLiteral("INTERMEDIATE PROBABILITY"));
    EXPECT_TRUE(Classification::ParagraphText(r).contains(QStringLiteral("These admissions include: # 119, 121.")));
}

TEST(Classification, SelfRatingSentence) {
    const QString text = Classification::ParagraphText(Classified({{134, '3'}, {135, '4'}}));
    EXPECT_TRUE(text.contains(QStringLiteral(" This client describes their drinking as a mild problem and their drug "
                                             "use as a minimum problem.")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("does not meet the criteria of dependency or abuse. Yet, self-ratings "
                                             "suggest alcohol concern.")));
}

TEST(Classification, LinesAreCutAt72AndJustifiedTo71) {
    // A 60-character line gets its extra spaces from the right: 11 of its 11 gaps double.
    const QString sixty = QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk lllll");
    ASSERT_EQ(sixty.size(), 60);
    const QString wide = ParagraphLayout::Justify(sixty, 71);
    EXPECT_EQ(wide, QStringLiteral("aaaa  bbbb  cccc  dddd  eeee  ffff  gggg  hhhh  iiii  jjjj  kkkk  lllll"));
    // A second pass grows a doubled gap to four; the scan stops at 71.
    EXPECT_EQ(ParagraphLayout::Justify(QStringLiteral("ab cd ") + QString(50, QLatin1Char('x')), 71).size(), 71);
    EXPECT_EQ(ParagraphLayout::Justify(QStringLiteral(" ") + QString(60, QLatin1Char('x')), 71).size(), 61);

    const QString text = QString(30, QLatin1Char('a')) + QLatin1Char(' ') + QString(45, QLatin1Char('b')) +
                         QLatin1Char(' ') + QString(100, QLatin1Char('c')) + QStringLiteral(" end");
    const QStringList lines = Classification::CutIntoLines(text);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QString(30, QLatin1Char('a'))); // 30: too short to justify
    EXPECT_EQ(lines[1], QLatin1Char(' ') + QString(45, QLatin1Char('b')));
    EXPECT_EQ(lines[2], QLatin1Char(' ') + QString(70, QLatin1Char('c'))); // a word too long: cut at 71
    EXPECT_EQ(lines[3], QLatin1Char(' ') + QString(30, QLatin1Char('c')) + QStringLiteral(" end"));
}

TEST(Classification, ScaleParagraphsAreCutAt70) {
    const QString text = QString(69, QLatin1Char('a')) + QLatin1Char(' ') + QString(75, QLatin1Char('b')) +
                         QLatin1Char(' ') + QString(60, QLatin1Char('c')) + QStringLiteral(" dd ");
    EXPECT_EQ(ParagraphLayout::CutScaleParagraph(text),
              (QStringList{QString(69, QLatin1Char('a')), // no inner space: left as it is
                           QString(70, QLatin1Char('b')), // a word too long: cut at 70
                           QStringLiteral("bbbbb ") + QString(60, QLatin1Char('c')) + QStringLiteral("  dd")}));
    // A 70-character word followed by a space is cut hard; the next line keeps the space.
    EXPECT_EQ(ParagraphLayout::CutScaleParagraph(QString(70, QLatin1Char('x')) + QStringLiteral(" yy")),
              (QStringList{QString(70, QLatin1Char('x')), QStringLiteral(" yy")}));
}

TEST(Probability, WeightedSumAndNotAvailableCounts) {
    // Two supervisions: 10 x 1.366 -> 14: severe.
    EXPECT_EQ(Classified({}, {{Field::COSupervision, "2"}}).ProbabilityCategory, QStringLiteral("SEVERE PROBABILITY"));
    // One supervision: 7 + 1 (age) - 2 = 6: intermediate.
    EXPECT_EQ(Classified({}, {{Field::COSupervision, "1"}}).ProbabilityCategory, QStringLiteral("INTERMEDIATE PROBABILITY"));
    // Not available counts as none.
    EXPECT_EQ(Classified({}, {{Field::COSupervision, "N"}, {Field::DrugArrests, "N"}}).ProbabilityCategory,
              QStringLiteral("LOW PROBABILITY"));
}
