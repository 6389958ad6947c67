#pragma once
// The small hand-checkable tables of tests/fixtures/scoring (see make_fixtures.py there) and a
// neutral client that earns no points anywhere.
#include "support/TestSupport.h"
#include "scoring/Paragraphs.h"
#include "scoring/Scoring.h"
#include "scoring/ScoringTables.h"

#include <functional>

inline QString ScoringFixtures() { return FixturesDir() + QStringLiteral("/scoring"); }

inline const ScoringData& FixtureData() {
    static const ScoringData data = LoadScoringTables(ScoringFixtures());
    return data;
}

// Section 1 all "false", section 2 all code 1, section 3 all code 4: no item earns a point,
// nothing is omitted; court history all 0, BAC .00, age 40, male, race code 1.
inline ClientRecord NeutralClient() {
    ClientRecord r = SampleRecord(1);
    r.Set(Field::Answers, QString(84, QLatin1Char('2')) + QString(34, QLatin1Char('1')) + QString(22, QLatin1Char('4')));
    r.Set(Field::BAC, QStringLiteral(".00"));
    r.Set(Field::StBAC, QStringLiteral(".00"));
    return r;
}

// Answers "item:code" pairs onto a record.
inline void Answer(ClientRecord& r, std::initializer_list<std::pair<int, char>> answers) {
    for (auto [item, code] : answers) r.SetAnswer(item, QLatin1Char(code));
}

inline ScoreResult Score(const ClientRecord& r) { return ScoreClient(r, FixtureData().tables); }

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
