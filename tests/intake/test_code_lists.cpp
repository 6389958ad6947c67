/*
 * Tests the code-list helpers used by the list fields. MatchCodeList turns typed text into an
 * entry position, or -1 for no match. CodeListKeyAllowed filters keys while typing, and
 * CodeListPositionFromRecord maps a stored character back to a position.
 */
#include "intake/CodeLists.h"

#include <gtest/gtest.h>

namespace {
// position is the entry expected to be selected, with -1 meaning none.
struct MatchCase {
    CodeList list;
    const char* text;
    int position;
};
} // namespace

// Digits select by value, so Gender "3" falls past the list and gives -1. Letters and full texts
// match without regard to case: Gender "m" gives 1 and Race "hispanic, cuban" gives 8. Text shared
// by several entries selects none: Race "Hispanic" and "A", Marital "S". An empty string selects
// nothing.
TEST(CodeLists, TypedTextsSelectByDigitLeadingLettersOrEleventhCharacter) {
    const MatchCase cases[] = {
        {CodeList::Gender, "1", 1},         {CodeList::Gender, "0", 0},
        {CodeList::Gender, "N", 0},         {CodeList::Gender, "n", 0},
        {CodeList::Gender, "m", 1},         {CodeList::Gender, "Female", 2},
        {CodeList::Gender, "N/A", 0},       {CodeList::Gender, "3", -1},
        {CodeList::Gender, "", -1},
        // "N/" is the key of N/A in race and marital status: a lone N selects nothing.
        {CodeList::Race, "N", -1},          {CodeList::Race, "n/", 0},
        {CodeList::Race, "N/A", 0},         {CodeList::Race, "am", 1},
        {CodeList::Race, "Alaskan Native", 2}, {CodeList::Race, "Asian, P. Islander", 3},
        {CodeList::Race, "Black, NonHispanic", 4}, {CodeList::Race, "White, NonHispanic", 5},
        {CodeList::Race, "Hispanic, P.R.", 6}, {CodeList::Race, "Hispanic, Mexican", 7},
        {CodeList::Race, "Hispanic, Cuban", 8}, {CodeList::Race, "hispanic, cuban", 8},
        {CodeList::Race, "Hispanic", -1},   {CodeList::Race, "9", 9},
        {CodeList::Race, "Other", 9},       {CodeList::Race, "A", -1},
        {CodeList::Marital, "N", -1},       {CodeList::Marital, "0", 0},
        {CodeList::Marital, "N/A", 0},      {CodeList::Marital, "Single", 1},
        {CodeList::Marital, "Separated", 4}, {CodeList::Marital, "S", -1},
        {CodeList::Marital, "Widowed", 5},  {CodeList::Marital, "6", -1},
        {CodeList::Education, "N", 0},      {CodeList::Education, "8th grade or less", 1},
        {CodeList::Education, "Did not complete high school", 2},
        {CodeList::Education, "High school graduate", 3}, {CodeList::Education, "Some college", 4},
        {CodeList::Education, "College graduate", 5}, {CodeList::Education, "5", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchCodeList(c.list, QString::fromUtf8(c.text)), c.position)
            << "list " << int(c.list) << " text '" << c.text << "'";
}

// Each entry's own text maps back to its index in all four lists, which catches any entry that
// only a shorter prefix of it would claim.
TEST(CodeLists, EveryEntryTextSelectsItsOwnPosition) {
    for (CodeList list : {CodeList::Gender, CodeList::Race, CodeList::Marital, CodeList::Education}) {
        const QStringList& entries = CodeListEntries(list);
        for (int i = 0; i < entries.size(); ++i) EXPECT_EQ(MatchCodeList(list, entries[i]), i);
    }
}

// Gender takes digits up to 2 and n, but not 3 or M. Marital refuses 6, and Education refuses the
// slash.
TEST(CodeLists, KeysTakenWhileTyping) {
    EXPECT_TRUE(CodeListKeyAllowed(CodeList::Gender, u'2'));
    EXPECT_TRUE(CodeListKeyAllowed(CodeList::Gender, u'n'));
    EXPECT_FALSE(CodeListKeyAllowed(CodeList::Gender, u'3'));
    EXPECT_FALSE(CodeListKeyAllowed(CodeList::Gender, u'M'));
    EXPECT_TRUE(CodeListKeyAllowed(CodeList::Race, u'9'));
    EXPECT_FALSE(CodeListKeyAllowed(CodeList::Marital, u'6'));
    EXPECT_FALSE(CodeListKeyAllowed(CodeList::Education, u'/'));
}

// A stored character inside the list gives its position (Race 8); digits past the end, a dash or a
// space give -1.
TEST(CodeLists, StoredDigitsOutsideTheListLoadAsNoSelection) {
    EXPECT_EQ(CodeListPositionFromRecord(CodeList::Race, QStringLiteral("8")), 8);
    EXPECT_EQ(CodeListPositionFromRecord(CodeList::Gender, QStringLiteral("7")), -1);
    EXPECT_EQ(CodeListPositionFromRecord(CodeList::Marital, QStringLiteral("-")), -1);
    EXPECT_EQ(CodeListPositionFromRecord(CodeList::Education, QStringLiteral(" ")), -1);
}
