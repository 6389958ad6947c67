// qortool check: the shipped data of a station folder checked against each other — the
// question bank, the scoring tables, the report texts and the paragraph files — so that a
// replaced file that would mis-score clients or stop a report is caught before it ships.
#include "answersheet/ItemKind.h"
#include "shell/PlatformError.h"
#include "shell/QuestionBank.h"
#include "tool/TableFile.h"
#include "tool/ToolCommand.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

using namespace TableFileLayout;

// Problems found, each "FILE: what is wrong".
struct Findings {
    // Checks only add findings and never stop the others, so one run reports every problem in the
    // station folder.
    QStringList problems;
    void Add(const QString& file, const QString& what) { problems << file + QStringLiteral(": ") + what; }
};

// An English bank row as far as the checks need it.
struct BankItem {
    int choices = 0;   // offered choices
    QString answer2;   // English ANSWER2, which decides the kind
};

// Indexed by section number 1..3, with slot 0 unused. Section 1 items must be of kind 0, section 2
// of kind 3 and section 3 of kind 2, as ItemKind::FromAnswer2 reports them.
const int kKindOfSection[4] = {-1, 0, 3, 2};

// Reads the English and then the Spanish table row by row and returns the English items by ID for
// CheckTables. A PlatformError becomes one finding, and whatever English items were read before it
// are still returned, which may be none.
std::map<int, BankItem> CheckBank(const QString& station, Findings& f) {
    const QString file = QStringLiteral("qor2.db");
    std::map<int, BankItem> english;
    try {
        QuestionBank bank(station + QStringLiteral("/qor2.db"));
        const QStringList tables = bank.TableNames();
        // Shared by both languages, so a Spanish recording name that English already used is
        // reported as repeated. Every recording name must be unique across the whole bank.
        std::set<QString> recordings;
        // Filled only while English is read. English comes first, so Spanish rows can be compared
        // against it. If the English table is missing, the map stays empty and the Spanish
        // choice-count comparison is skipped.
        std::map<int, int> englishChoices;
        for (const QString& lang : {QStringLiteral("English"), QStringLiteral("Spanish")}) {
            if (!tables.contains(lang)) {
                f.Add(file, QStringLiteral("has no table %1").arg(lang));
                continue;
            }
            Recordset rs = bank.OpenTable(lang);
            // A wrong row count is reported, but the rows are still checked.
            if (rs.RowCount() != kItems)
                f.Add(file, QStringLiteral("%1 has %2 rows, not %3").arg(lang).arg(rs.RowCount()).arg(kItems));
            // Counts rows from 1. At the first row whose ID differs, the rest of that language is
            // skipped, because every later row would be misnumbered too.
            int expected = 1;
            for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext(), ++expected) {
                const int id = rs.Field(QStringLiteral("ID")).toInt();
                const QString where = QStringLiteral("%1 item %2").arg(lang).arg(id);
                if (id != expected) {
                    f.Add(file, QStringLiteral("%1 row %2 has ID %3: IDs must run 1..140 in order")
                                    .arg(lang).arg(expected).arg(id));
                    break;
                }
                if (rs.Text(QStringLiteral("TestQuestion")).trimmed().isEmpty())
                    f.Add(file, where + QStringLiteral(" has no statement"));
                // Starts with the question's recording name, and each offered choice appends its
                // own.
                QStringList names{rs.Text(QStringLiteral("QuestionAudio")).trimmed()};
                int offered = 0;
                // offered ends as the highest filled choice, not the number of filled ones. With
                // choices 1, 2 and 3 filled, 4 empty and 5 filled, offered is 3 when c is 5, so
                // the gap is reported and offered becomes 5.
                for (int c = 1; c <= 5; ++c) {
                    const QString choice = rs.Text(QStringLiteral("ANSWER%1").arg(c));
                    if (choice.isEmpty()) {
                        // An empty choice 1 or 2 is a problem. Empty choices 3 to 5 are fine as
                        // long as nothing filled follows them.
                        if (c <= 2) f.Add(file, where + QStringLiteral(" has no choice %1").arg(c));
                        continue;
                    }
                    if (offered != c - 1)
                        f.Add(file, where + QStringLiteral(" offers choice %1 after an empty one").arg(c));
                    offered = c;
                    names << rs.Text(QStringLiteral("ChoiceAudio%1").arg(c)).trimmed();
                }
                const int section = SectionOf(id);
                // Section 1 items must offer exactly 2 choices and all others 4, so a filled fifth
                // choice always fails this test.
                const int wanted = section == 1 ? 2 : 4;
                if (offered != wanted)
                    f.Add(file, where + QStringLiteral(" offers %1 choices; section %2 items offer %3")
                                    .arg(offered).arg(section).arg(wanted));
                // Empty names are reported, and a name already in the set is reported as a repeat.
                for (const QString& n : names) {
                    if (n.isEmpty()) f.Add(file, where + QStringLiteral(" lacks a recording name"));
                    else if (!recordings.insert(n).second)
                        f.Add(file, where + QStringLiteral(" repeats the recording name %1").arg(n));
                }
                // Only English rows are stored and have their kind checked. The kind comes from
                // the English second choice.
                if (lang == QLatin1String("English")) {
                    const QString a2 = rs.Text(QStringLiteral("ANSWER2"));
                    english[id] = BankItem{offered, a2};
                    englishChoices[id] = offered;
                    const int kind = ItemKind::FromAnswer2(a2);
                    // For example, a section 2 item whose ANSWER2 gives kind 0 is reported, since
                    // kKindOfSection[2] is 3.
                    if (kind != kKindOfSection[section])
                        f.Add(file, QStringLiteral("%1 is of kind %2 (second choice \"%3\"); section %4 items are of kind %5")
                                        .arg(where).arg(kind).arg(a2).arg(section).arg(kKindOfSection[section]));
                } else if (englishChoices.count(id) && englishChoices[id] != offered) {
                    // A Spanish item is compared only when English has the same ID. Its offered
                    // value must equal the English one.
                    f.Add(file, where + QStringLiteral(" offers %1 choices, the English item %2")
                                    .arg(offered).arg(englishChoices[id]));
                }
            }
        }
    } catch (const PlatformError& e) {
        f.Add(file, e.Description());
    }
    return english;
}

// Returns false at the first drop and sets *at to that index. Equal neighbours are allowed. For
// {1, 3, 2}, *at becomes 2.
bool NonDecreasing(const std::vector<int>& v, int* at) {
    for (size_t k = 1; k < v.size(); ++k)
        if (v[k] < v[k - 1]) { *at = int(k); return false; }
    return true;
}

// Checks a percentile-like sequence: values 0..99, never falling. `unit` names an index.
void CheckRising(Findings& f, const QString& file, const QString& what, const std::vector<int>& v,
                 const QString& unit, int low = 0, int high = 99) {
    // The range test comes first. The first value outside it is reported with a 1-based index and
    // ends the check, so a sequence yields at most one finding.
    for (size_t k = 0; k < v.size(); ++k)
        if (v[k] < low || v[k] > high) {
            f.Add(file, QStringLiteral("%1: %2 %3 holds %4, outside %5..%6")
                            .arg(what, unit).arg(k + 1).arg(v[k]).arg(low).arg(high));
            return;
        }
    int at = 0;
    // For v = {10, 20, 15}, at is 2, and the message reads "falls from 20 at <unit> 2 to 15 at
    // <unit> 3", using 1-based positions at and at+1.
    if (!NonDecreasing(v, &at))
        f.Add(file, QStringLiteral("%1: falls from %2 at %3 %4 to %5 at %3 %6")
                        .arg(what).arg(v[size_t(at) - 1]).arg(unit).arg(at).arg(v[size_t(at)]).arg(at + 1));
}

// Returns the significant items, for the report texts that name them (empty when unread).
std::vector<int> CheckTables(const QString& station, const std::map<int, BankItem>& bank, Findings& f) {
    const QString file = QStringLiteral("QOR2B.TXT");
    TableFile t;
    try {
        // A file that cannot be read or parsed gives one finding and an empty significant list.
        // CheckReportTexts then skips its significant-item line checks.
        t = ReadTableFile(station + QLatin1Char('/') + file);
    } catch (const std::exception& e) {
        f.Add(file, QString::fromStdString(e.what()));
        return {};
    }
    // The required key-string length for sections 1 to 3. Slot 0 is unused.
    const int lengths[4] = {0, 84, 34, 22};
    bool keysOk = true;
    for (int s = 1; s <= 3; ++s)
        for (int c = 0; c <= HighestCode(s); ++c) {
            const QString& k = t.keys[size_t(s)][size_t(c)];
            const QString what = QStringLiteral("key string of section %1, code %2").arg(s).arg(c);
            // The tests form an else-if chain, so a string of the wrong length is not also tested
            // for non-digits.
            if (k.size() != lengths[s]) {
                f.Add(file, QStringLiteral("%1 has %2 digits, not %3").arg(what).arg(k.size()).arg(lengths[s]));
                keysOk = false;
            } else if (std::any_of(k.begin(), k.end(), [](QChar ch) { return !ch.isDigit(); })) {
                f.Add(file, what + QStringLiteral(" holds a character that is not a digit"));
                keysOk = false;
            } else if (c == 0 && k.count(QLatin1Char('0')) != k.size()) {
                f.Add(file, what + QStringLiteral(" gives points to an unanswered item"));
            }
        }
    // The point-based checks below read points through the key strings, so they are skipped when
    // any key string is malformed. The significant list is returned as read.
    if (!keysOk) return t.significant;
    auto points = [&](int item, int code) { return t.Points(item, code); };
    auto maxPoints = [&](int item) { return t.MaxPoints(item); };
    // True when some answer code from 1 to the highest code of the item's section gives between
    // low and high points. Code 0, meaning unanswered, is never considered.
    auto canEarn = [&](int item, int low, int high) {
        for (int c = 1; c <= HighestCode(SectionOf(item)); ++c)
            if (points(item, c) >= low && points(item, c) <= high) return true;
        return false;
    };
    auto validItem = [](int item) { return item >= 1 && item <= kItems; };
    // Gathers every existing item named on any item list. needPoints relies on it to tell whether
    // an item can score at all.
    std::set<int> listed;
    for (const auto& [l, items] : t.lists)
        for (int i : items) {
            if (!validItem(i)) {
                f.Add(file, QStringLiteral("item list %1 names item %2, which does not exist").arg(l).arg(i));
                continue;
            }
            listed.insert(i);
            // An item that no answer rewards is reported but still counted as listed, so
            // needPoints will not report it as unlisted too.
            if (maxPoints(i) == 0)
                f.Add(file, QStringLiteral("item list %1 (%2) names item %3, which no answer gives points")
                                .arg(l).arg(kScaleNames[l]).arg(i));
        }
    // Points reach the classification, floors and significant items only from listed items.
    auto needPoints = [&](const QString& what, int item, int low, int high) {
        if (!validItem(item)) {
            f.Add(file, QStringLiteral("%1 names item %2, which does not exist").arg(what).arg(item));
        } else if (!listed.count(item)) {
            f.Add(file, QStringLiteral("%1 names item %2, which is on no item list and so never earns points")
                            .arg(what).arg(item));
        } else if (!canEarn(item, low, high)) {
            f.Add(file, QStringLiteral("%1 names item %2, which no answer gives %3 points")
                            .arg(what).arg(item)
                            .arg(low == high ? QString::number(low) : QStringLiteral("%1 to %2").arg(low).arg(high)));
        }
    };
    for (int j = 1; j <= 34; ++j) {
        const int item = t.significant[size_t(j - 1)];
        const QString what = QStringLiteral("significant item %1").arg(j);
        // Driving significant items 21 to 34 that name item 90 or above need a fourth English
        // choice rather than points. When the bank could not be read, the item is absent from the
        // map and only its existence is checked.
        if (j >= 21 && item >= 90) {
            auto it = bank.find(item);
            if (!validItem(item))
                f.Add(file, QStringLiteral("%1 names item %2, which does not exist").arg(what).arg(item));
            else if (it != bank.end() && it->second.choices < 4)
                f.Add(file, QStringLiteral("%1 (Driving, significant when answered 4) names item %2, which has no fourth choice")
                                .arg(what).arg(item));
        } else {
            // Every other significant item must be able to earn between 1 and 9 points.
            needPoints(what, item, 1, 9);
        }
    }
    for (int j = 1; j <= 43; ++j) {
        const int item = t.floorItems[size_t(j - 1)];
        const QString what = QStringLiteral("floor item %1").arg(j);
        // Floor items 15 to 29 are the Driving floors.
        const bool driving = j >= 15 && j <= 29;
        // Outside the Driving floors, item 138 is skipped entirely.
        if (!driving && item == 138) continue; // counted by its answer
        // Non-Driving floors need an answer worth 2 to 9 points. Driving floors need 1 to 9 points
        // for items below 90 and exactly 2 points for items 90 and above.
        if (!driving) needPoints(what + QStringLiteral(" (moderate 2 or strong 3)"), item, 2, 9);
        else if (item < 90) needPoints(what + QStringLiteral(" (Driving)"), item, 1, 9);
        else needPoints(what + QStringLiteral(" (Driving, 90 and above)"), item, 2, 2);
    }
    // Items the substance classification reads by their points.
    for (int item : {6, 18, 21, 25, 27, 29, 34, 36, 43, 44, 49, 55, 66, 71, 133})
        needPoints(QStringLiteral("the substance classification"), item, 1, 9);

    // Norms: in bounds, never falling, and covering every raw score a client can reach
    // (a table that stops short must end at 99, the percentile of the scores beyond it).
    for (int s = 2; s <= 5; ++s)
        CheckRising(f, file, QStringLiteral("Truthfulness corrections of %1").arg(kScaleNames[s]),
                    t.truthCorr[size_t(s)], QStringLiteral("band"), -999, 999);
    // Scales 1 to 4 are checked against every norm table whose key's third element names the
    // scale. The first two key elements are the sex and the group.
    for (int s = 1; s <= 4; ++s) {
        // The highest raw score a client can reach on this scale, as the tables themselves give
        // it.
        const int reach = t.ReachableRaw(s);
        for (const auto& [key, v] : t.norms) {
            if (key[2] != s) continue;
            const QString what = QStringLiteral("%1 norms, group %2, %3").arg(kSexNames[key[0]]).arg(key[1]).arg(kScaleNames[s]);
            CheckRising(f, file, what, v, QStringLiteral("raw score"));
            // A table shorter than the reachable score passes only when its last value is 99. With
            // reach 30, a 25-entry table ending in 97 is reported, one ending in 99 passes, and an
            // empty table is reported.
            if (int(v.size()) < reach && (v.empty() || v.back() != 99))
                f.Add(file, QStringLiteral("%1: covers raw scores 1..%2 but clients can reach %3, and it does not end at 99")
                                .arg(what).arg(v.size()).arg(reach));
        }
    }
    // Stress Coping: raw = (A x 60) / B over 15 + 15 items answered 1..4, plus corrections.
    const int stressHigh = t.ReachableStress();
    // Checks six tables: sexes 1 and 2, each with groups 1 to 3.
    for (int sex = 1; sex <= 2; ++sex)
        for (int g = 1; g <= 3; ++g) {
            const auto& thr = t.stressThr[{sex, g}];
            const auto& pct = t.stressPct[{sex, g}];
            const QString what = QStringLiteral("%1 Stress Coping, group %2").arg(kSexNames[sex]).arg(g);
            CheckRising(f, file, what + QStringLiteral(" percentiles"), pct, QStringLiteral("entry"));
            // Thresholds must rise strictly, unlike percentiles, which may repeat. Only the first
            // failure is reported.
            for (size_t k = 1; k < thr.size(); ++k)
                if (thr[k] <= thr[k - 1]) {
                    f.Add(file, QStringLiteral("%1 thresholds: %2 at entry %3 does not rise above %4")
                                    .arg(what).arg(thr[k]).arg(k + 1).arg(thr[k - 1]));
                    break;
                }
            // With fewer than two thresholds, the remaining checks for this table are skipped.
            if (thr.size() < 2) {
                f.Add(file, what + QStringLiteral(" thresholds: fewer than two, so no score gets a percentile"));
                continue;
            }
            // N thresholds need at least N-1 percentiles, so 5 thresholds need 4. Extra
            // percentiles are not reported.
            if (int(pct.size()) < int(thr.size()) - 1)
                f.Add(file, QStringLiteral("%1: %2 thresholds need %3 percentiles, the file has %4")
                                .arg(what).arg(thr.size()).arg(thr.size() - 1).arg(pct.size()));
            // The last threshold must reach the highest raw score computed above.
            if (thr.back() < stressHigh)
                f.Add(file, QStringLiteral("%1 thresholds: the last, %2, is below the highest raw score %3 (it would get percentile 0)")
                                .arg(what).arg(thr.back()).arg(stressHigh));
        }
    // Item floors of scales 2 to 4 must lie within 0 to 99 and never fall.
    for (int s = 2; s <= 4; ++s)
        CheckRising(f, file, QStringLiteral("item floors of %1").arg(kScaleNames[s]), t.itemFloor[size_t(s)],
                    QStringLiteral("column"));
    // The list is returned even when it drew findings, so the report lines can still be compared
    // with it.
    return t.significant;
}

// Longest a text may be where the report prints it.
void CheckWidth(Findings& f, const QString& file, const QString& what, const QString& text, int width) {
    // The width is measured in UTF-16 code units, as QString::size counts them.
    if (text.size() > width)
        f.Add(file, QStringLiteral("%1 is %2 characters, more than %3: \"%4\"").arg(what).arg(text.size()).arg(width).arg(text));
}

// Returns the risk-range names, the paragraph headings.
QStringList CheckReportTexts(const QString& station, const std::vector<int>& significant, Findings& f) {
    const QString file = QStringLiteral("QOR2RPT.TXT");
    QStringList rangeNames;
    try {
        // Each Field call takes the next field, so the groups must stay in the file's own order:
        // 2+3+9+5+5+5+4+4, which is 37 fields.
        TableReader r(ReadDataLines(station + QLatin1Char('/') + file));
        struct Group { const char* what; int count; int width; };
        const Group groups[] = {{"gender name", 2, 8}, {"three-entry table entry", 3, 40}, {"race name", 9, 20},
                                {"education name", 5, 40}, {"marital-status name", 5, 13}, {"scale name", 5, 20},
                                {"risk-range name", 4, 20}, {"risk-range label", 4, 20}};
        QStringList scaleNames, labels;
        for (const Group& g : groups)
            for (int k = 1; k <= g.count; ++k) {
                const QString v = r.Field();
                const QString what = QStringLiteral("%1 %2").arg(QLatin1String(g.what)).arg(k);
                if (v.trimmed().isEmpty()) f.Add(file, what + QStringLiteral(" is empty"));
                // An all-blank field draws both the empty finding and this one.
                if (v != v.trimmed()) f.Add(file, what + QStringLiteral(" has blanks around it"));
                CheckWidth(f, file, what, v, g.width);
                if (QLatin1String(g.what) == QLatin1String("scale name")) scaleNames << v;
                if (QLatin1String(g.what) == QLatin1String("risk-range name")) rangeNames << v;
                if (QLatin1String(g.what) == QLatin1String("risk-range label")) labels << v;
            }
        // Each of the 5 scale names is joined with each of the 4 risk-range labels by one space
        // and must fit 30 characters. A 20-character name with a 9-character label makes exactly
        // 30 and passes.
        for (const QString& s : scaleNames)
            for (const QString& l : labels)
                CheckWidth(f, file, QStringLiteral("scale name and risk-range label together"), s + QLatin1Char(' ') + l, 30);
        // Each line names its item first, so a line out of place shows at once.
        auto checkLine = [&](const QString& what, const QString& line, int item) {
            CheckWidth(f, file, what, line, 35);
            if (!line.trimmed().startsWith(QString::number(item) + QLatin1Char('.')))
                f.Add(file, QStringLiteral("%1 should begin with its item number %2.: \"%3\"").arg(what).arg(item).arg(line));
        };
        // All 34 lines are read so the reader stays in step, but a line is checked only when the
        // significant list has an entry for it. An empty list checks none.
        for (int j = 1; j <= 34; ++j) {
            const QString line = r.Line();
            if (size_t(j) <= significant.size())
                checkLine(QStringLiteral("significant-item line %1").arg(j), line, significant[size_t(j - 1)]);
        }
        for (int k = 1; k <= 88; ++k) {
            // Four lines per item for items 119 to 140: k 1 to 4 give item 119, k 5 gives item
            // 120, and k 88 gives item 140 with choice 4.
            const int item = 119 + (k - 1) / 4;
            checkLine(QStringLiteral("section-3 line %1 (item %2, choice %3)").arg(k).arg(item).arg((k - 1) % 4 + 1),
                      r.Line(), item);
        }
    } catch (const std::exception& e) {
        // The range names collected before the exception are returned. If there are fewer than
        // four, CheckParagraphs skips its work.
        f.Add(file, QString::fromStdString(e.what()));
    }
    return rangeNames;
}

// A paragraph file: every heading the report can seek, each closed by END, lines in width.
void CheckParagraphFile(const QString& station, const QString& file, const QStringList& headings, int width,
                        Findings& f) {
    QStringList lines;
    try {
        lines = ReadDataLines(station + QLatin1Char('/') + file);
    } catch (const std::exception& e) {
        f.Add(file, QString::fromStdString(e.what()));
        return;
    }
    // Every line is checked for width, headings and END lines included.
    for (int k = 0; k < lines.size(); ++k)
        CheckWidth(f, file, QStringLiteral("line %1").arg(k + 1), lines[k], width);
    for (const QString& h : headings) {
        // A heading must match a whole line exactly, and its first occurrence is used.
        const int at = int(lines.indexOf(h));
        if (at < 0) {
            f.Add(file, QStringLiteral("has no paragraph headed \"%1\"").arg(h));
            continue;
        }
        // The first END after the heading closes the paragraph. An END on the very next line means
        // the paragraph is empty.
        const int end = int(lines.indexOf(QStringLiteral("END"), at + 1));
        if (end < 0) f.Add(file, QStringLiteral("paragraph \"%1\" has no END line").arg(h));
        else if (end == at + 1) f.Add(file, QStringLiteral("paragraph \"%1\" is empty").arg(h));
    }
}

void CheckParagraphs(const QString& station, const QStringList& ranges, Findings& f) {
    if (ranges.size() != 4) return; // the report texts were not readable; already reported
    const QString r1 = ranges[0], r2 = ranges[1], r3 = ranges[2], r4 = ranges[3];
    // The report files seek the first and third range names plus four fixed headings. The second
    // and fourth range names are not sought there.
    const QStringList report{r1, QStringLiteral("MEDIUM-LOW"), QStringLiteral("MEDIUM-HIGH"), r3,
                             QStringLiteral("MAXIMUM-LOW"), QStringLiteral("MAXIMUM-HIGH")};
    const char* const codes[5] = {"VA", "AL", "DR", "DG", "SC"};
    for (int s = 0; s < 5; ++s) {
        const QString code = QLatin1String(codes[s]);
        // Truthfulness, Driving and Stress Coping print as laid out after 8 spaces; Alcohol and
        // Drugs are joined and cut again, so only the client-report width applies to them.
        const bool laidOut = code == QLatin1String("VA") || code == QLatin1String("DR") || code == QLatin1String("SC");
        // For each code, the report file QORVD<code>.TXT and the client file QORC<code>.TXT are
        // checked, ten files in all.
        CheckParagraphFile(station, QStringLiteral("QORVD%1.TXT").arg(code), report, laidOut ? 70 : 72, f);
        // Client files seek all four range names, except VA, which seeks MAXIMUM-LOW and
        // MAXIMUM-HIGH in place of the fourth.
        const QStringList client = code == QLatin1String("VA")
            ? QStringList{r1, r2, r3, QStringLiteral("MAXIMUM-LOW"), QStringLiteral("MAXIMUM-HIGH")}
            : QStringList{r1, r2, r3, r4};
        CheckParagraphFile(station, QStringLiteral("QORC%1.TXT").arg(code), client, 72, f);
    }
    // INVAL.TXT is printed from its first line up to END.
    CheckParagraphFile(station, QStringLiteral("INVAL.TXT"), {}, 72, f);
    // Here the empty heading list means only widths are checked. A read failure was already
    // reported by that call, so it is ignored here.
    try {
        if (!ReadDataLines(station + QStringLiteral("/INVAL.TXT")).contains(QStringLiteral("END")))
            f.Add(QStringLiteral("INVAL.TXT"), QStringLiteral("has no END line"));
    } catch (const std::exception&) {
    }
}

int RunCheck(const QStringList& argv) {
    // Only --station is accepted. With no value given, StationDir falls back to the folder holding
    // qortool.
    ToolArgs args(argv, {QStringLiteral("station")}, {});
    if (!args.Ok()) return ToolFail("check", args.Error());
    if (!args.Positional().isEmpty()) return ToolFail("check", QStringLiteral("usage: qortool check [--station DIR]"));
    const QString station = args.StationDir();
    if (!QFileInfo(station).isDir()) return ToolFail("check", QStringLiteral("%1 is not a folder").arg(station));
    Findings f;
    // The order matters: the bank feeds CheckTables, the significant items feed the report-text
    // checks, and the range names feed the paragraph checks.
    const auto bank = CheckBank(station, f);
    const auto significant = CheckTables(station, bank, f);
    const QStringList ranges = CheckReportTexts(station, significant, f);
    CheckParagraphs(station, ranges, f);
    // Problems go to stderr with exit code 1, which stays apart from ToolFail's 2 for bad
    // arguments.
    for (const QString& p : f.problems) fprintf(stderr, "%s\n", qPrintable(p));
    if (!f.problems.isEmpty()) {
        fprintf(stderr, "qortool check: %d problem(s) in %s\n", int(f.problems.size()), qPrintable(station));
        return 1;
    }
    ToolPrint(QStringLiteral("%1: question bank, scoring tables, report texts and paragraphs agree\n").arg(station));
    return 0;
}

} // namespace

// Registers "check" during static initialisation. The usage text is the output for --help.
QORTOOL_COMMAND(check, "check", "check the shipped data of a station folder",
                "usage: qortool check [--station DIR]\n\n"
                "Checks the question bank qor2.db, the scoring tables QOR2B.TXT, the report\n"
                "texts QOR2RPT.TXT and the paragraph files of the station folder (default: the\n"
                "folder of qortool) against each other: 140 items in ID order in each language,\n"
                "item kinds by section, key-string lengths, items that lists, floors and\n"
                "significant items name can earn the points they need, norm tables in bounds,\n"
                "never falling and covering every reachable raw score, every paragraph heading\n"
                "the report can seek, and line widths. Prints each problem and exits 1 if any.\n",
                RunCheck);
