/*
 * Keeps the four fixed pick lists of the identification form in one static table and turns typed
 * text, typed keys and stored record digits into positions in those lists. Def indexes the table
 * by the CodeList value, so the rows must stay in the enum's order. Each row holds the display
 * entries, one match rule per entry position, and the characters that list takes while typing.
 */
#include "intake/CodeLists.h"

#include <array>

namespace {

// One rule per entry; when eleventh is not 0 only that character is checked and key is ignored,
// which is how the three Hispanic entries, sharing their leading letters, are told apart.
struct Rule {
    QString key;        // leading letters (upper case), or empty
    int eleventh = 0;   // the eleventh character (upper case) instead of a key, or 0
};

struct ListDef {
    QStringList entries;
    std::vector<Rule> rules; // by position
    QString keys;            // keys taken while typing
};

const ListDef& Def(CodeList list) {
    static const std::array<ListDef, 4> defs = {{
        {{QStringLiteral("N/A"), QStringLiteral("Male"), QStringLiteral("Female")},
         {{QStringLiteral("N")}, {QStringLiteral("M")}, {QStringLiteral("F")}},
         QStringLiteral("012Nn")},
        {{QStringLiteral("N/A"), QStringLiteral("American Indian"), QStringLiteral("Alaskan Native"),
          QStringLiteral("Asian, P. Islander"), QStringLiteral("Black, NonHispanic"),
          QStringLiteral("White, NonHispanic"), QStringLiteral("Hispanic, P.R."),
          QStringLiteral("Hispanic, Mexican"), QStringLiteral("Hispanic, Cuban"), QStringLiteral("Other")},
         {{QStringLiteral("N/")}, {QStringLiteral("AM")}, {QStringLiteral("AL")}, {QStringLiteral("AS")},
          {QStringLiteral("BL")}, {QStringLiteral("WH")}, {{}, 'P'}, {{}, 'M'}, {{}, 'C'},
          {QStringLiteral("OT")}},
         QStringLiteral("0123456789Nn")},
        {{QStringLiteral("N/A"), QStringLiteral("Single"), QStringLiteral("Married"),
          QStringLiteral("Divorced"), QStringLiteral("Separated"), QStringLiteral("Widowed")},
         {{QStringLiteral("N/")}, {QStringLiteral("SI")}, {QStringLiteral("MA")}, {QStringLiteral("DI")},
          {QStringLiteral("SE")}, {QStringLiteral("WI")}},
         QStringLiteral("012345Nn")},
        {{QStringLiteral("N/A"), QStringLiteral("8th grade or less"),
          QStringLiteral("Did not complete high school"), QStringLiteral("High school graduate"),
          QStringLiteral("Some college"), QStringLiteral("College graduate")},
         {{QStringLiteral("N")}, {QStringLiteral("8")}, {QStringLiteral("D")}, {QStringLiteral("H")},
          {QStringLiteral("S")}, {QStringLiteral("C")}},
         QStringLiteral("012345Nn")},
    }};
    return defs[size_t(list)];
}

// A text that is exactly the position's digit matches before any letters are looked at, so typing
// "2" selects position 2.
bool RuleMatches(const Rule& rule, int position, const QString& text, const QString& upper) {
    if (text == QString::number(position)) return true;
    if (rule.eleventh) return upper.size() >= 11 && upper[10] == QChar(rule.eleventh);
    return upper.startsWith(rule.key);
}

} // namespace

const QStringList& CodeListEntries(CodeList list) { return Def(list).entries; }

int MatchCodeList(CodeList list, const QString& text) {
    const ListDef& def = Def(list);
    const QString upper = text.toUpper();
    const int count = int(def.rules.size());
    for (int i = 1; i <= count; ++i) {
        // For the race list, with ten rules, the order is 1, 2, ..., 9, then 0. Typed "married" in
        // the marital list becomes "MARRIED", fails "SI" at 1 and matches "MA" at 2.
        const int position = i % count; // 1 .. count-1, then 0
        if (RuleMatches(def.rules[size_t(position)], position, text, upper)) return position;
    }
    return -1;
}

bool CodeListKeyAllowed(CodeList list, QChar key) { return Def(list).keys.contains(key); }

int CodeListPositionFromRecord(CodeList list, const QString& stored) {
    const QString t = stored.trimmed();
    if (t.size() != 1 || t[0] < QLatin1Char('0') || t[0] > QLatin1Char('9')) return -1;
    const int position = t[0].unicode() - '0';
    // A digit past the end of the list is refused too: gender has three entries, so a stored "5"
    // gives -1.
    return position < Def(list).entries.size() ? position : -1;
}
