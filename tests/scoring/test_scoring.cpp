// Scale scoring on the fixture tables; every expected value is worked out by hand from the
// rules of make_fixtures.py.
#include "ScoringFixture.h"

#include <gtest/gtest.h>

namespace {
const ScoringTables& Tables() { return FixtureData().tables; }

ScoreResult Converted(const ClientRecord& c) {
    ScoreResult r = ScoreRawScores(c, Tables());
    ConvertToPercentiles(r, Tables());
    return r;
}
} // namespace

TEST(RawScores, NeutralClientEarnsNothing) {
    const ScoreResult r = Score(NeutralClient());
    EXPECT_EQ(r.RawScore, (std::array<int, 7>{0, 0, 0, 0, 0, 60, 0})); // stress: 15 x 60 / 15
    EXPECT_EQ(r.OmittedCount, (std::array<int, 7>{}));
    EXPECT_EQ(r.KeyedCount, (std::array<int, 7>{0, 0, 0, 0, 0, 4, 0}));
    EXPECT_EQ(r.Percentile, (std::array<int, 6>{0, 0, 0, 0, 0, 80})); // 40 < 60 <= 200: k = 4
    EXPECT_EQ(r.ClassificationCode, 0);
    EXPECT_FALSE(r.OmissionFound);
    EXPECT_EQ(r.ProbabilityCategory, QStringLiteral("LOW PROBABILITY")); // total 1 + 0 - 2 < 0 -> 0
}

TEST(RawScores, PointsKeysAndCourtHistory) {
    ClientRecord c = NeutralClient();
    // Alcohol list: item 11 true 1 point, 51 true 2, 61 true 3, 86 code 4 3, 119 code 1 3,
    // 120 unanswered (code-0 string: 0 points, omitted), 121 code 9 (no key: 0 points, not omitted).
    Answer(c, {{11, '1'}, {51, '1'}, {61, '1'}, {86, '4'}, {119, '1'}, {120, '0'}, {121, '9'}});
    c.Set(Field::PriorDUI, QStringLiteral("7"));       // +5 to Alcohol and Driving
    c.Set(Field::AlcoholArrests, QStringLiteral("2")); // +2 Alcohol
    c.Set(Field::MViolations, QStringLiteral("13"));   // (13 + 1) \ 2 = 7, at most 6: Driving
    c.Set(Field::Accidents, QStringLiteral("N"));      // 0
    c.Set(Field::DrugArrests, QStringLiteral("3"));    // +3 Drugs
    const ScoreResult r = ScoreRawScores(c, Tables());
    EXPECT_EQ(r.RawScore[2], 1 + 2 + 3 + 3 + 3 + 5 + 2);
    EXPECT_EQ(r.KeyedCount[2], 5);
    EXPECT_EQ(r.OmittedCount[2], 1);
    EXPECT_EQ(r.OmittedCount[5], 0);
    EXPECT_EQ(r.RawScore[3], 5 + 6);
    EXPECT_EQ(r.RawScore[4], 3);
    EXPECT_EQ(r.ItemPoints[121], 0);
}

TEST(RawScores, Item138MovesTwoPointsAndCountsAsAdmission) {
    // Item 138 is on the Alcohol and Drugs lists and floor lists; code 1 earns 3, 2 earns 2, 3 earns 1.
    const struct { char code; int alcoholRaw, drugsRaw, alcoholPct, drugsPct; } cases[] = {
        // With item 51 (Alcohol, 2 points) and 59 (Drugs, 2 points) true, one more moderate
        // admission gives floor column 2 (35 for Alcohol, 37 for Drugs).
        {'1', 5, 3, 35, 12},  // Alcohol 3 + 2 -> 20, raised to 35; Drugs 3 - 2 + 2 = 3 -> 12
        {'2', 2, 4, 8, 37},   // Alcohol 2 - 2 + 2 = 2 -> 8; Drugs 2 + 2 = 4 -> 16, raised to 37
        {'3', 3, 3, 35, 37},  // both admissions, no deduction
        {'4', 2, 2, 8, 8},    // no admission: one moderate admission sets no floor
    };
    for (const auto& k : cases) {
        ClientRecord c = NeutralClient();
        Answer(c, {{51, '1'}, {59, '1'}, {138, k.code}});
        const ScoreResult r = Converted(c);
        EXPECT_EQ(r.RawScore[2], k.alcoholRaw) << k.code;
        EXPECT_EQ(r.RawScore[4], k.drugsRaw) << k.code;
        EXPECT_EQ(r.Percentile[2], k.alcoholPct) << k.code;
        EXPECT_EQ(r.Percentile[4], k.drugsPct) << k.code;
    }
}

TEST(Percentiles, OmissionsKeyedCapsAndItemFloors) {
    const struct { const char* name; std::initializer_list<std::pair<int, char>> answers; const char* alcoholArrests; int pct; } cases[] = {
        {"3 omitted: looked up", {{11, '0'}, {12, '0'}, {13, '0'}}, "0", 0},
        {"4 omitted: 99", {{11, '0'}, {12, '0'}, {13, '0'}, {14, '0'}}, "0", 99},
        // One keyed item (61, 3 points) + 5 arrests: raw 8 -> 32, capped at 28, then the
        // strong admission (column 1) floors it at 30.
        {"one keyed item", {{61, '1'}}, "5", 30},
        // Two keyed items 61, 62: raw 11 -> 44, capped at 38, two strong admissions: column 4 = 45.
        {"two keyed items", {{61, '1'}, {62, '1'}}, "5", 45},
        // Items 51-55 (2 points each, moderate) and 61-63 (strong): h = 8 -> column 9 = 70;
        // raw 10 + 9 = 19 -> 76 stays above it.
        {"many admissions", {{51, '1'}, {52, '1'}, {53, '1'}, {54, '1'}, {55, '1'}, {61, '1'}, {62, '1'}, {63, '1'}}, "0", 76},
        {"raw beyond the table: 99", {{11, '1'}, {12, '1'}, {13, '1'}, {14, '1'}, {15, '1'}, {16, '1'}, {17, '1'}, {18, '1'}, {19, '1'}, {20, '1'}, {61, '1'}, {62, '1'}, {63, '1'}, {86, '4'}, {87, '4'}}, "2", 99},
    };
    for (const auto& k : cases) {
        ClientRecord c = NeutralClient();
        Answer(c, k.answers);
        c.Set(Field::AlcoholArrests, QLatin1String(k.alcoholArrests));
        EXPECT_EQ(Converted(c).Percentile[2], k.pct) << k.name;
    }
}

TEST(Percentiles, DrivingFloorCountsItemsFrom90ByExactlyTwoPoints) {
    // Items 89 and 90 answered code 3 (2 points): 89 (< 90) and 90 (exactly 2) are both
    // moderate: column 2 = 36. Code 4 (3 points): 89 strong, 90 nothing: column 1 = 31.
    ClientRecord c = NeutralClient();
    Answer(c, {{89, '3'}, {90, '3'}});
    EXPECT_EQ(Converted(c).Percentile[3], 36);
    Answer(c, {{89, '4'}, {90, '4'}});
    EXPECT_EQ(Converted(c).Percentile[3], 31);
}

TEST(Percentiles, NormSelection) {
    const struct { const char* gender; const char* race; int sex, group; } cases[] = {
        {"1", "1", 1, 1}, {"2", "4", 2, 2}, {"0", "6", 1, 3}, {"5", "8", 1, 3}, {"9", "5", 1, 1}, {"2", "9", 2, 1}, {"x", "0", 1, 1},
    };
    for (const auto& k : cases) {
        ClientRecord c = NeutralClient();
        Answer(c, {{1, '1'}, {2, '1'}, {3, '1'}, {4, '1'}, {5, '1'}}); // Truthfulness raw 5
        c.Set(Field::Gender, QLatin1String(k.gender));
        c.Set(Field::Race, QLatin1String(k.race));
        const ScoreResult r = Converted(c);
        EXPECT_EQ(r.NormSex, k.sex) << k.gender << k.race;
        EXPECT_EQ(r.NormGroup, k.group) << k.gender << k.race;
        EXPECT_EQ(r.Percentile[1], 20 + (k.sex - 1) + 2 * (k.group - 1)) << k.gender << k.race;
    }
}

TEST(Percentiles, TruthfulnessBandsCorrectRawScores) {
    ClientRecord c = NeutralClient();
    Answer(c, {{1, '1'}, {2, '1'}, {3, '1'}, {61, '1'}, {62, '1'}, {56, '1'}}); // Truthfulness 3 -> 12: band 1
    const ScoreResult r = Converted(c);
    EXPECT_EQ(r.Percentile[1], 12);
    EXPECT_EQ(r.RawScore[2], 6 + 1); // two keyed items: + correction 1
    EXPECT_EQ(r.RawScore[3], 2);     // one keyed item: no correction
    EXPECT_EQ(r.RawScore[4], 0);
    EXPECT_EQ(r.RawScore[5], 60 + 4); // Stress Coping always counts 4 keyed items
}

TEST(Percentiles, EightyTrueAnswersMakeTheTestInvalid) {
    ClientRecord c = NeutralClient();
    for (int item = 1; item <= 80; ++item) c.SetAnswer(item, QLatin1Char('1'));
    const ScoreResult r = Converted(c);
    EXPECT_EQ(r.RawScore[1], 99);
    EXPECT_EQ(r.Percentile, (std::array<int, 6>{0, 99, 99, 99, 99, 99}));
    EXPECT_EQ(r.RawScore[5], 60 + 5); // band-9 correction, no Stress Coping look-up
    c.SetAnswer(80, QLatin1Char('2'));  // 79 true answers
    EXPECT_EQ(ScoreRawScores(c, Tables()).RawScore[1], 10);
}

TEST(Percentiles, StressCopingThresholds) {
    const struct { int raw; int sex, group; int pct; } cases[] = {
        {10, 1, 1, 0}, {11, 1, 1, 20}, {20, 1, 1, 20}, {21, 1, 1, 40}, {200, 1, 1, 80}, {201, 1, 1, 0},
        {0, 1, 1, 99}, {-3, 1, 1, 99}, {35, 2, 3, 65}, {150, 2, 3, 0}, // k = 4 beyond 3 entries: 0
    };
    for (const auto& k : cases) {
        ClientRecord c = NeutralClient();
        c.Set(Field::Gender, QString::number(k.sex));
        c.Set(Field::Race, k.group == 3 ? QStringLiteral("7") : QStringLiteral("1"));
        ScoreResult r = ScoreRawScores(c, Tables());
        r.RawScore[5] = k.raw;
        ConvertToPercentiles(r, Tables());
        EXPECT_EQ(r.Percentile[5], k.pct) << k.raw;
    }
}
