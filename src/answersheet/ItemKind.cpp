/*
 * Maps the text of an item's second choice to its answer kind. For each kind it gives the highest
 * code, whether a typed character is allowed, and the legend for the prompt line.
 */
#include "answersheet/ItemKind.h"

namespace ItemKind {

int FromAnswer2(const QString& answer2) {
    // left(5) of a shorter value is the whole value, so "No" can only match the exact test below;
    // "Mostly True" gives "Mostl" and kind 4.
    const QString head = answer2.left(5);
    if (head == QLatin1String("False")) return TrueFalse;
    if (head == QLatin1String("Somet")) return Frequency;
    if (head == QLatin1String("Mostl")) return FiveTrueFalse;
    if (head == QLatin1String("Often")) return FiveOften;
    if (answer2 == QLatin1String("No")) return YesNo;
    return FourNumbered;
}

int HighestCode(int kind) {
    switch (kind) {
    case TrueFalse:
    case YesNo:
        return 2;
    case FourNumbered:
    case Frequency:
        return 4;
    // FiveTrueFalse, FiveOften and any value outside the constants land here.
    default:
        return 5;
    }
}

bool Accepts(int kind, QChar typed) {
    const char16_t c = typed.unicode();
    // Compares code units: for TrueFalse the range is '0' to '0' + 2, so '0', '1' and '2' pass,
    // while '3' or a letter fails.
    return c >= u'0' && c <= char16_t(u'0' + HighestCode(kind));
}

QString Legend(int kind) {
    switch (kind) {
    case TrueFalse:
        return QStringLiteral("0=No answer, 1=True, 2=False, Tab=Next grid");
    case YesNo:
        return QStringLiteral("0=No answer, 1=Yes, 2=No, Tab=Next grid");
    case FourNumbered:
        return QStringLiteral("0=No answer, 1=1, 2=2,  3=3, 4=4, Tab=Next grid");
    case Frequency:
        return QStringLiteral(
            "0=No answer, 1=Rare/Never, 2=Sometimes, 3=Often, 4=Very Often, Tab=Next grid");
    case FiveTrueFalse:
        return QStringLiteral("0=No answer, 1=True, 2=Mostly True, 3=Can't Decide, "
                              "4=Mostly False, 5=False, Tab=Next grid");
    default:
        // FiveOften and any value outside the constants get this legend.
        return QStringLiteral("0=No answer, 1=Very Often, 2=Often, 3=Can't Decide, 4=Often, "
                              "5=Very Often, Tab=Next grid");
    }
}

} // namespace ItemKind
