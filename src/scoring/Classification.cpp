/*
 * Turns a ScoreResult into the dependency/abuse classification paragraph and cuts report text into
 * fixed-width, justified lines. ParagraphText builds one long string in stages: admitted-item
 * lists, a physiological note, a self-rating sentence and a percentile elevation sentence,
 * followed by one summary chosen by a priority chain. CutIntoLines then splits that string for the
 * classification section, and the Alcohol and Drugs paragraphs use CutScaleParagraph. Both cutters
 * trim trailing spaces and widen lines of 56 characters or more with Justify.
 */
#include "scoring/Classification.h"

#include "scoring/Scoring.h"
#include "scoring/ScoringMath.h"

using ScoringMath::IsBetween;
using ScoringMath::Val;

namespace ParagraphLayout {

// Only the ' ' character is stripped, so other trailing whitespace stays, and a line made only of
// spaces becomes empty.
static QString TrimRight(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return s.left(n);
}

QString Justify(QString line, int target) {
    // The search starts at index 1, so a leading space alone (as on continuation lines from
    // CutIntoLines) does not count; such a line, or one with no space at all, is returned
    // unchanged, which also keeps the loop below from running forever.
    if (line.indexOf(QLatin1Char(' '), 1) < 0) return line;
    // Each pass walks from the right end down to index 1 and doubles every space it meets until
    // the target is reached, so the rightmost gaps widen first. For example, "ab cd" with a target
    // of 7 becomes "ab  cd" and then "ab   cd". A line already at or above the target is returned
    // as it is.
    while (line.size() < target) {
        for (qsizetype i = line.size() - 1; i >= 1 && line.size() < target; --i)
            if (line[i] == QLatin1Char(' ')) line.insert(i, QLatin1Char(' '));
    }
    return line;
}

QStringList CutScaleParagraph(const QString& text) {
    QStringList lines;
    QString rest = text;
    // lastIndexOf searching back from index 69 finds a cut point that leaves at most 69
    // characters. For example, with 100 characters and the last such space at 65, the line takes
    // characters 0 to 64 and the rest starts at 66 without the space.
    while (rest.size() > 70) {
        const qsizetype space = rest.lastIndexOf(QLatin1Char(' '), 69);
        if (space >= 0) {
            lines.append(rest.left(space));
            rest = rest.mid(space + 1);
        } else { // one word longer than a line: cut it at the width
            lines.append(rest.left(70));
            rest = rest.mid(70);
        }
    }
    lines.append(rest);
    for (QString& line : lines) {
        line = TrimRight(line);
        // Shorter lines stay ragged, which is usually the case for the last line.
        if (IsBetween(int(line.size()), 56, 69)) line = Justify(line, 70);
    }
    return lines;
}

} // namespace ParagraphLayout

namespace Classification {

// The lines are fixed and already padded by hand to the classification width.
QStringList OmissionLines() {
    return {QStringLiteral("DEPENDENCY/ABUSE CLASSIFICATION: This defendant omitted one or  more  of"),
            QStringLiteral("the DSM-IV Dependency/Abuse Scale items  (or  their  equivalent  items)."),
            QStringLiteral("These omissions should be corrected, so that this scale can be scored.")};
}

QStringList CutIntoLines(const QString& text) {
    QStringList lines;
    QString rest = text;
    // A remainder of exactly 71 characters stays a single line; the space at a cut is dropped, and
    // every continuation starts with one space.
    while (rest.size() >= 72) {
        // The last space among positions 2..72; the first character is never a cut.
        const qsizetype space = rest.lastIndexOf(QLatin1Char(' '), 71);
        // A match at index 0 would be the leading space that every continuation carries, so it is
        // not taken as a cut; a continuation with no other space is cut hard at 71. Example: 80
        // characters with the last space at 60 give a 60-character line and a remainder of " "
        // plus the 19 characters that follow.
        if (space >= 1) {
            lines.append(rest.left(space));
            rest = QLatin1Char(' ') + rest.mid(space + 1);
        } else { // one word longer than a line: cut it at the width
            lines.append(rest.left(71));
            rest = QLatin1Char(' ') + rest.mid(71);
        }
    }
    lines.append(rest);
    for (QString& line : lines) {
        line = ParagraphLayout::TrimRight(line);
        // Justify never doubles the leading space at index 0, so continuation text keeps its
        // one-column indent.
        if (IsBetween(int(line.size()), 56, 70)) line = ParagraphLayout::Justify(line, 71);
    }
    return lines;
}

namespace {

// Codes 1 to 3 are ranked from serious to mild; any other code, including 0 and 4, reads "a
// minimum problem".
QString Rating(int answer) {
    switch (answer) {
    case 1: return QStringLiteral("a serious problem");
    case 2: return QStringLiteral("a moderate problem");
    case 3: return QStringLiteral("a mild problem");
    default: return QStringLiteral("a minimum problem");
    }
}

// Items from byAnswer come first, then those from byPoints, each as " n," in the order given; the
// result is empty when nothing is admitted, and the trailing comma is left for the caller to
// handle.
QString ItemList(const ScoreResult& r, std::initializer_list<int> byAnswer, std::initializer_list<int> byPoints) {
    QString list;
    for (int item : byAnswer)
        if (AdmittedByAnswer(r, item)) list += QStringLiteral(" %1,").arg(item);
    for (int item : byPoints)
        if (AdmittedByPoints(r, item)) list += QStringLiteral(" %1,").arg(item);
    return list;
}

} // namespace

QString ParagraphText(const ScoreResult& r) {
    const auto& a = r.ItemAnswer;
    auto admitted = [&r](int item) { return AdmittedByAnswer(r, item); };
    // Item 84 counts as reported only for answer code 1.
    const bool item84 = a[84] == 1;

    QString dependencyList = ItemList(r, {120, 124, 125, 126, 127, 128, 130, 131, 133}, {18, 21, 25, 29, 43, 49, 55, 66});
    // BacHundredths is in hundredths, so 20 means a BAC of .20 or more.
    if (r.BacHundredths >= 20) dependencyList += QStringLiteral(" BAL>=.20,");
    // This drops the last comma; on an empty list chop does nothing, and the list is printed only
    // in the dependency sentence.
    dependencyList.chop(1);

    QString physiological;
    // Example: points on item 21, items 127 and 131 admitted and 128 not give "(Tolerance:  21,
    // 127, Withdrawal: 131).", with two spaces before 21 because of the separate " 21" piece.
    if (r.ItemPoints[21] >= 1) physiological = QStringLiteral("(Tolerance: ") + QStringLiteral(" 21");
    if (admitted(127)) physiological += (physiological.isEmpty() ? QStringLiteral("(Tolerance: ") : QStringLiteral(", ")) + QStringLiteral("127");
    if (admitted(128)) {
        physiological += (physiological.isEmpty() ? QStringLiteral("(") : QStringLiteral(", ")) + QStringLiteral("Withdrawal: 128");
        if (admitted(131)) physiological += QStringLiteral(", 131");
    } else if (admitted(131)) {
        physiological += (physiological.isEmpty() ? QStringLiteral("(") : QStringLiteral(", ")) + QStringLiteral("Withdrawal: 131");
    }
    if (!physiological.isEmpty()) physiological += QStringLiteral(").");

    QString abuseList = ItemList(r, {119, 121, 122, 123, 129}, {6, 27, 34, 36, 44, 66, 71});
    if (Val(r.CourtValue[1]) >= 2) abuseList += QStringLiteral(" DUIs,");
    if (Val(r.CourtValue[7]) >= 2) abuseList += QStringLiteral(" Alcohol Arrests,");
    if (Val(r.CourtValue[8]) >= 2) abuseList += QStringLiteral(" Drug Arrests,");
    // The last comma becomes a full stop; an empty list stays empty.
    if (!abuseList.isEmpty()) abuseList[abuseList.size() - 1] = QLatin1Char('.');

    // Items 134 (drinking) and 135 (drugs) are self-ratings; level is the highest of 4 minus the
    // answer over the ratings from 1 to 3, so answer 1 gives 3, answer 3 gives 1, and neither
    // rated gives 0.
    const bool drinkRated = IsBetween(a[134], 1, 3), drugRated = IsBetween(a[135], 1, 3);
    int level = 0;
    for (int item : {134, 135})
        if (IsBetween(a[item], 1, 3)) level = std::max(level, 4 - a[item]);
    // This is used only when level is at least 1, so at least one rating is present; if only
    // drugs, or neither, is rated, it reads "drugs".
    const QString ratedWord = drinkRated && drugRated ? QStringLiteral("alcohol and drugs")
                              : drinkRated            ? QStringLiteral("alcohol")
                                                      : QStringLiteral("drugs");
    // Once either rating counts, both are printed, and a rating outside 1 to 3 reads "a minimum
    // problem".
    const QString selfRating =
        level >= 1 ? QStringLiteral(" This client describes their drinking as ") + Rating(a[134]) +
                         QStringLiteral(" and their drug use as ") + Rating(a[135]) + QStringLiteral(".")
                   : QStringLiteral(" This client's self-ratings of their drinking and drug use was 'no problem.'");

    // kind is 0 when neither percentile reaches 70, 1 when exactly one does and 2 when both do.
    // Example: alcohol 75 and drugs 40 give kind 1, phrase "Alcohol Scale", other "Drugs Scale"
    // and substance "alcohol".
    const int alcohol = r.Percentile[2], drugs = r.Percentile[4];
    int kind = 0;
    QString phrase, other, substance;
    if (alcohol >= 70 && drugs >= 70) {
        kind = 2;
        phrase = QStringLiteral("Alcohol and Drugs Scales");
        substance = QStringLiteral("alcohol and drugs");
    } else if (alcohol >= 70) {
        kind = 1;
        phrase = QStringLiteral("Alcohol Scale");
        other = QStringLiteral("Drugs Scale");
        substance = QStringLiteral("alcohol");
    } else if (drugs >= 70) {
        kind = 1;
        phrase = QStringLiteral("Drugs Scale");
        other = QStringLiteral("Alcohol Scale");
        substance = QStringLiteral("drugs");
    }
    QString elevation;
    if (kind == 0)
        elevation = QStringLiteral(" This individual's Alcohol Scale and Drugs Scale scores are at or below the 69th "
                                   "percentile and do not represent significant substance (alcohol or other drugs) use risk.");
    else if (kind == 2)
        elevation = QStringLiteral(" This individual's Alcohol Scale and Drugs Scale scores are elevated (at or above the "
                                   "70th percentile) and represent drinking and drug use risk of further involvement, "
                                   "abuse and/or relapse.");
    else
        elevation = QStringLiteral(" This person's ") + phrase +
                    QStringLiteral(" score is elevated (at or above the 70th percentile) whereas their ") + other +
                    QStringLiteral(" score is not (at or below the 69th percentile) elevated.") +
                    QStringLiteral(" This profile is not uncommon in the early stages of substance use, or after relapse.");
    // With kind 0 phrase is empty, so the summary names both scales generically.
    const QString riskPhrase = phrase.isEmpty() ? QStringLiteral("Alcohol and/or Drugs Scales") : phrase;

    QString text = QStringLiteral("DEPENDENCY/ABUSE CLASSIFICATION: ");
    // The opening sentence is decided by DependencyMet alone; item 84 then adds either support or
    // a contrary note.
    if (r.DependencyMet) {
        text += QStringLiteral("Three or more of the seven DSM-IV dependency items (or their equivalents) are admitted "
                               "to, which meets the 'dependency' criteria as defined here.") +
                QStringLiteral(" These admissions include: #") + dependencyList + QStringLiteral(".");
        text += item84 ? QStringLiteral(" Moreover, this person reports (item #84) having been diagnosed 'substance "
                                        "dependent' in the past.")
                       : QStringLiteral(" This person reports (item #84) that he or she has not been diagnosed "
                                        "'substance dependent' in the past.");
        // The Physiological flag from the result chooses the sentence; the note built above is
        // appended only in the "with" case.
        text += r.Physiological ? QStringLiteral(" This is a substance dependence classification with physiological "
                                                 "dependence ") + physiological
                                : QStringLiteral(" This is a substance dependence classification without physiological "
                                                 "dependence.");
    } else {
        text += QStringLiteral("Three or more of the seven DSM-IV dependency items (or their equivalents) are not "
                               "admitted to, consequently the classification of 'dependency' as defined here does "
                               "not apply.");
        text += item84 ? QStringLiteral(" However, this person reports (item #84) having been diagnosed 'substance "
                                        "dependent' in the past. By DSM-IV definition, the classification of "
                                        "'dependency' still applies.")
                       : QStringLiteral(" Moreover, this person reports (item #84) that he or she has not been "
                                        "diagnosed 'substance dependent' in the past.");
    }
    // The abuse sentence appears only when neither dependency nor a past diagnosis has been
    // stated.
    if (!item84 && !r.DependencyMet) {
        text += r.AbuseMet ? QStringLiteral(" One or more of the substance abuse items (or their equivalents) are "
                                            "admitted to, which meets the criteria of 'substance abuse' as defined "
                                            "here.") + QStringLiteral(" These admissions include: #") + abuseList
                           : QStringLiteral(" One or more of the substance abuse items (or their equivalents) are not "
                                            "admitted to, consequently the classification of 'substance abuse' as "
                                            "defined here does not apply.");
    }
    text += selfRating;
    text += elevation;

    const QString noClassification = QStringLiteral(" According to DSM-IV criteria as represented herein, this ") +
                                     QStringLiteral("person does not meet the criteria of dependency or abuse.");
    // Only the first matching case gives the summary, in this order: dependency met, item 84,
    // abuse met, an elevated scale, then no classification.
    if (r.DependencyMet) {
        text += QStringLiteral(" In summary, this client meets the DSM-IV substance dependency classification.") +
                QStringLiteral(" And within this dependent category their degree of risk is represented by their ") +
                riskPhrase + QStringLiteral(" score.");
        // level 0 here means neither self-rating was 1 to 3 despite the dependency, which triggers
        // the truthfulness hint.
        if (level == 0)
            text += QStringLiteral(" Review this client's Truthfulness Scale score to establish how open and truthful "
                                   "they are about their substance use.") +
                    QStringLiteral(" It is not unusual for defendants to minimize their drug usage in court-related "
                                   "settings.");
    } else if (item84) {
        text += QStringLiteral(" The 'once dependent, always dependent' theory is controversial. Some evaluators "
                               "prefer considering Alcohol and Drugs Scale risk (abuse, dependency, relapse) scores.");
    } else if (r.AbuseMet) {
        text += QStringLiteral(" In summary, this client meets the DSM-IV substance abuse classification.") +
                QStringLiteral(" And within this abuse category their degree of risk is represented by their ") +
                riskPhrase + QStringLiteral(" score.");
    } else if (kind >= 1) {
        text += QStringLiteral(" Problematic risk of ") + substance +
                QStringLiteral(" is present. Although not meeting the DSM-IV criteria for dependence or abuse, this "
                               "client demonstrates a substance use risk.");
    } else {
        text += noClassification;
        if (level >= 1) text += QStringLiteral(" Yet, self-ratings suggest ") + ratedWord + QStringLiteral(" concern.");
    }
    // This is added after whichever summary was chosen, whenever both scales are at 70 or above.
    if (kind == 2)
        text += QStringLiteral(" Use of multiple substances simultaneously or sequentially is likely. A detailed "
                               "history including review of court records could be helpful.");
    return text;
}

} // namespace Classification
