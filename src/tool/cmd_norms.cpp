// qortool norms: the sample norm tables of QOR2B.TXT, made reproducibly by simulation. There
// are no validated norms for this instrument here; these give the reports a plausible shape
// for demonstration and training until a publisher puts validated tables in their place.
//
// A simulated client has five traits (alcohol, drug and driving risk, strain, guardedness)
// drawn for their sex; each answer follows the trait of the scale the item belongs to, the
// court history follows the same traits, and the station's own scoring gives the raw scores
// the tables are made from. The norm groups share one population (no group differences are
// assumed); each group is simulated on its own.
#include "scoring/Scoring.h"
#include "scoring/ScoringTables.h"
#include "shell/ClientRecord.h"
#include "tool/TableFile.h"
#include "tool/ToolCommand.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace {

using namespace TableFileLayout;

// Normal and Poisson draws built on the raw output of mt19937, whose sequence the standard
// fixes, so the same seed gives the same tables with any standard library.
class Draw {
public:
    explicit Draw(quint32 seed) : engine_(seed) {}
    double Uniform() { return (double(engine_()) + 0.5) / 4294967296.0; }
    double Normal() {
        const double u = Uniform(), v = Uniform();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }
    int Poisson(double mean, int cap) {
        const double limit = std::exp(-mean);
        int k = 0;
        for (double p = Uniform(); p > limit && k < cap; p *= Uniform()) ++k;
        return k;
    }
    bool Chance(double p) { return Uniform() < p; }

private:
    std::mt19937 engine_;
};

double Logistic(double x) { return 1.0 / (1.0 + std::exp(-x)); }

struct Traits {
    double alcohol, drugs, driving, strain, guarded;
};

// Trait means of the sample population by sex (index 1 male, 2 female): a screened DUI
// population, mostly drinking-related, with fewer drug and driving problems among women.
const double kAlcoholMean[3] = {0, 0.35, 0.10};
const double kDrugsMean[3] = {0, -0.15, -0.40};
const double kDrivingMean[3] = {0, 0.30, -0.15};
const double kStrainMean[3] = {0, 0.0, 0.20};

Traits DrawTraits(Draw& d, int sex) {
    const double shared = d.Normal(); // substance and driving risk go together
    Traits t;
    t.alcohol = kAlcoholMean[sex] + 0.6 * shared + 0.8 * d.Normal();
    t.drugs = kDrugsMean[sex] + 0.5 * shared + 0.87 * d.Normal();
    t.driving = kDrivingMean[sex] + 0.4 * shared + 0.92 * d.Normal();
    t.strain = kStrainMean[sex] + 0.3 * shared + 0.95 * d.Normal();
    t.guarded = d.Normal();
    return t;
}

// Stress Coping groups fixed by the scoring program.
const std::set<int> kStrainItems{85, 89, 92, 94, 95, 99, 101, 105, 107, 109, 110, 111, 114, 116, 117};
const std::set<int> kCopingItems{86, 87, 88, 90, 91, 93, 97, 98, 100, 103, 104, 106, 108, 113, 115};

// How many of three rising steps a trait level passes, with noise: 0..3.
int Steps(Draw& d, double level, double first) {
    int steps = 0;
    for (int k = 0; k < 3; ++k)
        if (level + 0.8 * d.Normal() > first + 0.75 * k) ++steps;
    return steps;
}

// The answer codes of an item ordered from the fewest points to the most (ties by code), so
// that step s of a trait picks the code at rank s.
std::vector<int> CodesByPoints(const TableFile& t, int item) {
    std::vector<int> codes;
    for (int c = 1; c <= 4; ++c) codes.push_back(c);
    std::stable_sort(codes.begin(), codes.end(),
                     [&](int a, int b) { return t.Points(item, a) < t.Points(item, b); });
    return codes;
}

class Simulator {
public:
    Simulator(const TableFile& tables, quint32 seed) : t_(tables), draw_(seed) {
        for (const auto& [list, items] : t_.lists)
            for (int i : items) scaleOf_[i] = scaleOf_.count(i) ? 0 : list; // 0: on two lists
        for (int i = 85; i <= 140; ++i) byPoints_[i] = CodesByPoints(t_, i);
    }

    ClientRecord Client(int sex, int group) {
        static const char* const raceOfGroup[4] = {"", "5", "4", "7"};
        const Traits tr = DrawTraits(draw_, sex);
        ClientRecord r;
        r.Set(Field::Gender, QString::number(sex));
        r.Set(Field::Race, QLatin1String(raceOfGroup[group]));
        r.Set(Field::Age, QString::number(21 + int(draw_.Uniform() * 40)));
        // Guarded clients admit a little less everywhere.
        const double hold = 0.25 * std::max(0.0, tr.guarded);
        auto level = [&](int scale) {
            switch (scale) {
            case 1: return tr.guarded;
            case 2: return tr.alcohol - hold;
            case 3: return tr.driving - hold;
            case 4: return tr.drugs - hold;
            case 6: return std::max(tr.alcohol, tr.drugs) - hold;
            default: return 0.0;
            }
        };
        for (int item = 1; item <= kItems; ++item) {
            int code = Answer(item, tr, level);
            if (draw_.Chance(0.003)) code = 0; // an item now and then left blank
            r.SetAnswer(item, QChar(u'0' + code));
        }
        r.Set(Field::PriorDUI, QString::number(draw_.Poisson(0.35 * std::exp(0.5 * tr.alcohol), 9)));
        r.Set(Field::AlcoholArrests, QString::number(draw_.Poisson(0.15 * std::exp(0.6 * tr.alcohol), 9)));
        r.Set(Field::DrugArrests, QString::number(draw_.Poisson(0.08 * std::exp(0.8 * tr.drugs), 9)));
        r.Set(Field::MViolations, QString::number(draw_.Poisson(1.2 * std::exp(0.5 * tr.driving), 30)));
        r.Set(Field::Accidents, QString::number(draw_.Poisson(0.25 * std::exp(0.4 * tr.driving), 9)));
        return r;
    }

private:
    template <typename Level>
    int Answer(int item, const Traits& tr, Level level) {
        const int scale = scaleOf_.count(item) ? scaleOf_.at(item) : -1;
        if (item == 138 || (scale == 0 && SectionOf(item) == 3)) {
            // What has caused problems: the traits that are high, or neither.
            const bool alcohol = tr.alcohol + 0.6 * draw_.Normal() > 0.9;
            const bool drugs = tr.drugs + 0.6 * draw_.Normal() > 0.9;
            return alcohol && drugs ? 3 : alcohol ? 1 : drugs ? 2 : 4;
        }
        if (SectionOf(item) == 1) {
            if (scale < 0) return draw_.Chance(0.65) ? 1 : 2; // an item on no scale
            const int keyed = t_.Points(item, 1) >= t_.Points(item, 2) ? 1 : 2;
            const double hard = scale == 1 ? 1.4 : 0.4 + 0.45 * t_.MaxPoints(item);
            const double lean = scale == 0 ? std::max(tr.alcohol, tr.drugs) : level(scale);
            const bool admit = draw_.Chance(Logistic(1.6 * (lean - hard)));
            return admit ? keyed : 3 - keyed;
        }
        if (SectionOf(item) == 2) {
            if (scale < 0) {
                // Strain statements rise with strain, coping statements fall with it.
                if (kStrainItems.count(item)) return 1 + Steps(draw_, tr.strain, -0.6);
                if (kCopingItems.count(item)) return 4 - Steps(draw_, tr.strain, -0.6);
                return 1 + Steps(draw_, 0.0, 0.0);
            }
            double lean = level(scale);
            if (kStrainItems.count(item)) lean = 0.7 * lean + 0.3 * tr.strain;
            return byPoints_[item][size_t(Steps(draw_, lean, -0.2))];
        }
        if (scale < 0) return 1 + int(draw_.Uniform() * 4); // section 3, on no scale
        if (t_.Points(item, 1) == t_.Points(item, 2) && t_.Points(item, 2) == t_.Points(item, 3)) {
            // Choices 1-3 admit alike (which event happened): the rank picks admit or not.
            if (Steps(draw_, level(scale), 0.3) == 0) return byPoints_[item][0];
            return 1 + int(draw_.Uniform() * 3);
        }
        return byPoints_[item][size_t(Steps(draw_, level(scale), 0.3))];
    }

    const TableFile& t_;
    Draw draw_;
    std::map<int, int> scaleOf_;
    std::map<int, std::vector<int>> byPoints_;
};

// Percentile of each raw score 1..n: the share of clients below it plus half of those at it,
// never falling, 0..99.
std::vector<int> PercentileTable(const std::vector<int>& raws, int n) {
    std::vector<int> table;
    int highest = 0;
    for (int r = 1; r <= n; ++r) {
        const auto below = std::count_if(raws.begin(), raws.end(), [r](int x) { return x < r; });
        const auto at = std::count(raws.begin(), raws.end(), r);
        const int p = std::clamp(int(100.0 * (double(below) + 0.5 * double(at)) / double(raws.size())), 0, 99);
        highest = std::max(highest, p);
        table.push_back(highest);
    }
    return table;
}

struct StressTable {
    std::vector<int> thresholds, percentiles;
};

// Thresholds at the raw scores that cut the simulated clients into about equal shares, from 0
// up to the highest reachable raw score; each band's percentile is its mid-point share.
StressTable StressNorms(std::vector<int> raws, int reachable) {
    std::sort(raws.begin(), raws.end());
    StressTable s;
    s.thresholds.push_back(0);
    const int bands = kMaxStressThresholds - 1;
    for (int k = 1; k < bands; ++k) {
        const int cut = raws[size_t(double(k) / bands * double(raws.size() - 1))];
        if (cut > s.thresholds.back() && cut < reachable) s.thresholds.push_back(cut);
    }
    s.thresholds.push_back(std::max(reachable, s.thresholds.back() + 1));
    int highest = 0;
    for (size_t k = 0; k + 1 < s.thresholds.size(); ++k) {
        const int low = s.thresholds[k], high = s.thresholds[k + 1];
        const auto below = std::count_if(raws.begin(), raws.end(), [low](int x) { return x <= low; });
        const auto in = std::count_if(raws.begin(), raws.end(), [&](int x) { return x > low && x <= high; });
        const int p = std::clamp(int(100.0 * (double(below) + 0.5 * double(in)) / double(raws.size())), 0, 99);
        highest = std::max(highest, p);
        s.percentiles.push_back(highest);
    }
    return s;
}

// A count, then the values, twenty to a line.
QStringList Counted(const std::vector<int>& values) {
    QStringList lines{QString::number(values.size())};
    for (size_t i = 0; i < values.size(); i += 20) {
        QStringList row;
        for (size_t k = i; k < std::min(values.size(), i + 20); ++k) row << QString::number(values[k]);
        lines << row.join(QLatin1Char(','));
    }
    return lines;
}

int RunNorms(const QStringList& argv) {
    const ToolArgs args(argv, {QStringLiteral("tables"), QStringLiteral("seed"), QStringLiteral("clients"),
                               QStringLiteral("out")}, {});
    if (!args.Ok()) return ToolFail("norms", args.Error());
    const auto path = args.Value(QStringLiteral("tables"));
    if (!path || !args.Positional().isEmpty())
        return ToolFail("norms", QStringLiteral("usage: qortool norms --tables QOR2B.TXT [--seed N] [--clients N] [--out FILE]"));
    bool ok = true;
    const quint32 seed = args.Value(QStringLiteral("seed")).value_or(QStringLiteral("2026")).toUInt(&ok);
    if (!ok) return ToolFail("norms", QStringLiteral("--seed takes a whole number"));
    const int clients = args.Value(QStringLiteral("clients")).value_or(QStringLiteral("4000")).toInt(&ok);
    if (!ok || clients < 100 || clients > 1000000)
        return ToolFail("norms", QStringLiteral("--clients takes a number from 100 to 1000000"));

    TableFile file;
    ScoringTables scoring;
    try {
        file = ReadTableFile(*path);
        QFile f(*path);
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot be read");
        scoring = ParseScoringTables(f.readAll(), *path);
    } catch (const ReportError& e) {
        return ToolFail("norms", e.Message());
    } catch (const std::exception& e) {
        return ToolFail("norms", QStringLiteral("%1: %2").arg(*path, QString::fromStdString(e.what())));
    }

    QStringList block;
    std::map<std::array<int, 2>, StressTable> stress;
    for (int sex = 1; sex <= 2; ++sex) {
        block << QStringLiteral("%1 NORMS - SAMPLE NORMS FOR DEMONSTRATION ONLY, simulated by qortool norms "
                                "(seed %2, %3 clients per group); a publisher replaces them with validated tables. "
                                "Groups 1-3 x scales 1-4 (Truthfulness, Alcohol, Driving, Drugs); each a count n, "
                                "then the percentiles of raw scores 1..n")
                     .arg(sex == 1 ? QStringLiteral("MALE") : QStringLiteral("FEMALE")).arg(seed).arg(clients);
        for (int group = 1; group <= 3; ++group) {
            Simulator sim(file, seed + quint32(sex * 10 + group));
            std::array<std::vector<int>, 6> raws;
            for (int k = 0; k < clients; ++k) {
                const ScoreResult r = ScoreRawScores(sim.Client(sex, group), scoring);
                for (int s = 1; s <= 5; ++s) raws[size_t(s)].push_back(r.RawScore[size_t(s)]);
            }
            for (int s = 1; s <= 4; ++s)
                block << Counted(PercentileTable(raws[size_t(s)], std::min(kMaxPercentiles, file.ReachableRaw(s))));
            stress[{sex, group}] = StressNorms(raws[5], file.ReachableStress());
        }
    }
    block << QStringLiteral("STRESS COPING PERCENTILES - SAMPLE NORMS: sex 1-2 x groups 1-3; each a count n, then "
                            "percentile k for raw scores above threshold k up to threshold k+1");
    for (const auto& [key, s] : stress) block << Counted(s.percentiles);
    block << QStringLiteral("STRESS COPING THRESHOLDS - SAMPLE NORMS: sex 1-2 x groups 1-3; each a count m, then m "
                            "ascending raw-score thresholds");
    for (const auto& [key, s] : stress) block << Counted(s.thresholds);

    QStringList lines = file.lines;
    lines.erase(lines.begin() + file.normsBegin, lines.begin() + file.normsEnd);
    for (int k = 0; k < block.size(); ++k) lines.insert(file.normsBegin + k, block[k]);
    QSaveFile out(args.Value(QStringLiteral("out")).value_or(*path));
    if (!out.open(QIODevice::WriteOnly) || out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0 ||
        !out.commit())
        return ToolFail("norms", QStringLiteral("%1 cannot be written").arg(out.fileName()));
    ToolPrint(QStringLiteral("sample norms from %1 simulated clients per sex and group written to %2\n")
                  .arg(clients).arg(out.fileName()));
    return 0;
}

} // namespace

QORTOOL_COMMAND(norms, "norms", "simulate the sample norm tables of QOR2B.TXT",
                "usage: qortool norms --tables QOR2B.TXT [--seed N] [--clients N] [--out FILE]\n\n"
                "Rewrites the percentile and Stress Coping tables of QOR2B.TXT (in place, or\n"
                "into FILE) from simulated clients scored with the station's own scoring, keeping\n"
                "every other line. The result are SAMPLE NORMS FOR DEMONSTRATION, not validated\n"
                "norms. The same tables, seed (default 2026) and client count per sex and norm\n"
                "group (default 4000) always give the same file.\n",
                RunNorms);
