#pragma once
#include "scoring/ScoringTables.h"
#include "shell/ClientRecord.h"

#include <QString>
#include <array>

// Every value one scoring run produces for one client. Nothing of it is stored: each report
// scores the client from scratch. Index 0 of the 1-based arrays is unused (StaffMark uses 0).
struct ScoreResult {
    // Reason flags, in their fixed order.
    enum Reason { BacReason, DuiAlcohol, DuiDriving, AlcoholArrests, MovingViolations, Accidents,
                  DrugArrests, DrugTreatment, ReasonCount };

    // The client's court values, trimmed: 1 PriorDUI, 2 COSupervision, 3 Reckless, 4 SSSuspend,
    // 5 MViolations, 6 Accidents, 7 AlcoholArrests, 8 DrugArrests, 9 TotalArrests,
    // 10 DateOfPresentArrest, 11 BAC. StaffValue 1 StPriorDUI, 2 StBAC.
    std::array<QString, 12> CourtValue;
    std::array<QString, 3> StaffValue;
    QString Age, Gender, Race, Education;

    std::array<int, 141> ItemAnswer{}; // 1..140
    std::array<int, 141> ItemPoints{}; // 1..140
    std::array<int, 7> RawScore{};     // 1..6
    std::array<int, 6> Percentile{};   // 1..5
    std::array<int, 7> OmittedCount{}; // 1..6
    std::array<int, 7> KeyedCount{};   // 1..6
    int NormSex = 1;
    int NormGroup = 1;

    int BacHundredths = 0;           // -100 not available, -200 refused
    std::array<int, 5> PriorCount{}; // 1..4, -1 not available
    int PriorDuiTotal = 0;
    std::array<QString, 5> StaffMark; // 0..4: "*" when the value came from the staff fields
    int AgeYears = 0;
    std::array<int, 6> RaisedByHistory{}; // 1..5
    std::array<bool, ReasonCount> ReasonFlags{};

    bool DependencyMet = false;
    bool Physiological = false;
    int AbuseCount = 0;
    bool AbuseMet = false;
    int ClassificationCode = 0;
    bool OmissionFound = false;

    QString ProbabilityCategory;
};

// The steps of a scoring run, in the order ScoreClient runs them.
void PrepareClientForScoring(ScoreResult& r, const ClientRecord& client);
void ComputeRawScores(ScoreResult& r, const ScoringTables& t);
void ConvertToPercentiles(ScoreResult& r, const ScoringTables& t);
void ApplyCourtHistoryFloors(ScoreResult& r);
void ClassifySubstanceUse(ScoreResult& r); // the computing mode; the paragraph is Classification.h
void ComputeProbabilityCategory(ScoreResult& r);

// The whole run: raw scores, percentiles, history floors, classification, probability.
ScoreResult ScoreClient(const ClientRecord& client, const ScoringTables& tables);
// Only the raw scores (before percentiles), as the norm tables are built from them.
ScoreResult ScoreRawScores(const ClientRecord& client, const ScoringTables& tables);

// Risk range 1..4 of a percentile: below 40, 40-69, 70-89, 90-99.
int RiskRange(int percentile);

// What the classification counts as admitted: an item answered with one of choices 1 to 3,
// or an item that earned points.
bool AdmittedByAnswer(const ScoreResult& r, int item);
bool AdmittedByPoints(const ScoreResult& r, int item);
