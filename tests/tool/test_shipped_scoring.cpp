// The shipped bank and tables read as their items mean: two clients answer by the meaning of
// each statement — one with no problems at all, one admitting every problem — and the
// station's scoring must place them at the two ends. A key written in the wrong direction, a
// floor or classification item that cannot score, or a missing paragraph shows up here.
#include "scoring/ScoreAndPrint.h"
#include "scoring/Scoring.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Section-1 statements a person without drinking, drug or driving problems calls true: the
// everyday ones and the healthy ones ("I seldom drink alcohol", "I am a careful driver").
const std::set<int> kEveryday{5, 14, 19, 24, 30, 32, 37, 42, 50, 56, 61, 63, 67, 69, 73, 76, 81};
const std::set<int> kHealthy{13, 15, 40, 62, 64, 80};
// Statements no honest person calls true ("I have never told a lie").
const std::set<int> kVirtues{1, 7, 10, 16, 22, 28, 35, 41, 48, 54, 59, 65, 72, 79};
// Section 2: statements of strain (and of risky driving), and statements of coping well.
const std::set<int> kCoping{86, 87, 88, 90, 91, 93, 97, 98, 100, 103, 104, 106, 108, 113, 115};

ClientRecord ClientWho(bool hasProblems) {
    ClientRecord r = SampleRecord(1);
    r.Set(Field::BAC, QStringLiteral(".05"));
    r.Set(Field::StBAC, QStringLiteral(".05"));
    for (int item = 1; item <= 84; ++item) {
        bool sayTrue;
        if (kVirtues.count(item)) sayTrue = false;
        else if (kEveryday.count(item)) sayTrue = !hasProblems || item == 19; // sleeps well either way
        else if (kHealthy.count(item)) sayTrue = !hasProblems;
        else sayTrue = hasProblems; // a statement of a problem, 84 (diagnosed) included
        r.SetAnswer(item, sayTrue ? u'1' : u'2');
    }
    for (int item = 85; item <= 118; ++item) {
        const bool coping = kCoping.count(item) > 0;
        r.SetAnswer(item, (coping != hasProblems) ? u'4' : u'1'); // Very Often / Rare or Never
    }
    // Section 3 lists its choices from the most serious to none; item 138's third is "both".
    for (int item = 119; item <= 140; ++item) r.SetAnswer(item, hasProblems ? u'1' : u'4');
    if (hasProblems) {
        r.SetAnswer(138, u'3');
        r.SetAnswer(133, u'3');
    }
    return r;
}

ReportRun ScoreOnShippedData(const ClientRecord& client) {
    ProgramState state;
    state.StationDir = StationDir();
    state.ClientTable[1] = client;
    state.RecordCount = 1;
    state.CurrentClient = 1;
    ReportOptions options;
    options.SummaryPage = true;
    options.ClientPage = true;
    return ScoreAndComposeReport(state, 1, options);
}

} // namespace

TEST(ShippedScoring, ClientWithoutProblemsScoresLowEverywhere) {
    const ReportRun run = ScoreOnShippedData(ClientWho(false));
    const ScoreResult& r = run.result;
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(r.RawScore[size_t(s)], 0) << "scale " << s;
        EXPECT_EQ(r.Percentile[size_t(s)], 0) << "scale " << s;
    }
    EXPECT_LT(r.Percentile[5], 40);
    EXPECT_EQ(r.ClassificationCode, 0);
    EXPECT_FALSE(r.OmissionFound);
    for (int item = 1; item <= 140; ++item) EXPECT_EQ(r.ItemPoints[size_t(item)], 0) << "item " << item;
    EXPECT_EQ(run.text.count("No significant items were reported"), 3);
}

TEST(ShippedScoring, ClientWithEveryProblemScoresAtTheTop) {
    const ReportRun run = ScoreOnShippedData(ClientWho(true));
    const ScoreResult& r = run.result;
    EXPECT_LT(r.Percentile[1], 40); // honest about it
    for (int s = 2; s <= 5; ++s) EXPECT_GE(r.Percentile[size_t(s)], 95) << "scale " << s;
    EXPECT_TRUE(r.DependencyMet);
    EXPECT_TRUE(r.Physiological);
    EXPECT_EQ(r.AbuseCount, 4);
    EXPECT_EQ(r.ClassificationCode, 2);
    EXPECT_EQ(r.ProbabilityCategory, QStringLiteral("HIGH PROBABILITY"));
    // Every significant item is reported; none of the blocks is empty.
    EXPECT_EQ(run.text.count("No significant items were reported"), 0);
    EXPECT_TRUE(run.text.contains("118. Phones or texts while driving"));
    EXPECT_TRUE(run.text.contains("ALCOHOL SCALE: MAXIMUM RISK RANGE"));
}
