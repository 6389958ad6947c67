/*
 * Checks double-entry verification. A VerifySession is given the stored answers and the section
 * bounds, and it takes one typed digit per item, with the digits allowed set by the item's
 * section. After item 140, any item whose typed answer differs from the stored one is asked again,
 * in ascending order, and the corrections are not compared a second time. FinishVerification
 * writes the typed answers into the current client's record and reports whether corrections were
 * needed.
 */
#include "AnswerSheetFixtures.h"
#include "answersheet/VerifySession.h"

#include <gtest/gtest.h>

namespace {
using Result = VerifySession::Result;
// Section bounds: items 1-84, 85-118 and 119-140.
constexpr std::array<int, 4> kSections{0, 84, 118, 140};

// A plausible sheet: "1"/"2" in the first section, "1".."4" after it.
QString Sheet() {
    QString s;
    for (int n = 1; n <= 140; ++n)
        s += QChar('1' + (n <= 84 ? n % 2 : n % 4));
    return s;
}

Result TypeAll(VerifySession& session, const QString& keys) {
    // With no keys, the result is Refused.
    Result last = Result::Refused;
    for (QChar c : keys)
        last = session.Type(c);
    return last;
}
} // namespace

TEST(VerifySession, AllowedDigitsDependOnTheSectionOfTheItem) {
    VerifySession session(Sheet(), kSections);
    TypeAll(session, QString(9, '1'));
    ASSERT_EQ(session.CurrentItem(), 10);
    for (QChar refused : QString("345a ."))
        EXPECT_EQ(session.Type(refused), Result::Refused) << refused.toLatin1();
    EXPECT_EQ(session.CurrentItem(), 10);
    TypeAll(session, QString(74, '2'));
    ASSERT_EQ(session.CurrentItem(), 84); // last item of section 1
    // Item 84 still belongs to section 1, which takes 0-2.
    EXPECT_EQ(session.Type('3'), Result::Refused);
    // '0' (no answer) is accepted in every section and moves to the next item.
    EXPECT_EQ(session.Type('0'), Result::Next);
    EXPECT_EQ(session.CurrentItem(), 85);
    EXPECT_EQ(session.Type('4'), Result::Next);
    TypeAll(session, QString(14, '1'));
    ASSERT_EQ(session.CurrentItem(), 100);
    EXPECT_EQ(session.Type('5'), Result::Refused);
    EXPECT_EQ(session.Type('3'), Result::Next);
    // TypedAnswer takes a 1-based item number.
    EXPECT_EQ(session.TypedAnswer(100), '3');
}

TEST(VerifySession, BackspaceStepsBackAndKeepsTheEarlierAnswer) {
    VerifySession session(Sheet(), kSections);
    // On item 1, Backspace returns false and stays put.
    EXPECT_FALSE(session.Backspace()); // on the first item
    EXPECT_EQ(session.PreviousItem(), 0);
    TypeAll(session, "21");
    EXPECT_EQ(session.PreviousItem(), 2);
    EXPECT_TRUE(session.Backspace());
    EXPECT_EQ(session.CurrentItem(), 2);
    EXPECT_EQ(session.PreviousItem(), 1);
    EXPECT_TRUE(session.Backspace());
    EXPECT_EQ(session.CurrentItem(), 1);
    EXPECT_EQ(session.PreviousItem(), 0); // no previous question shown
    // Stepping back keeps item 2's typed '1', and retyping only overwrites it.
    EXPECT_EQ(session.TypedAnswer(2), '1');
    EXPECT_EQ(session.Type('1'), Result::Next);
    // Item 1 now holds the retyped '1', and item 3, never typed, reads '0'.
    EXPECT_EQ(session.Typed().left(3), "110");
}

TEST(VerifySession, IdenticalTypingNeedsNoCorrections) {
    VerifySession session(Sheet(), kSections);
    EXPECT_EQ(TypeAll(session, Sheet()), Result::Verified);
    EXPECT_TRUE(session.Finished());
    EXPECT_FALSE(session.Correcting());
    // Once finished, the session refuses both keys and Backspace.
    EXPECT_EQ(session.Type('1'), Result::Refused);
    EXPECT_FALSE(session.Backspace());
}

TEST(VerifySession, DifferingItemsAreAskedAgainInAscendingOrder) {
    QString second = Sheet();
    for (int item : {120, 7, 85})
        second[item - 1] = '0';
    VerifySession session(Sheet(), kSections);
    // The differing items are found only after all 140 items are typed, and that result starts the
    // correction pass.
    EXPECT_EQ(TypeAll(session, second), Result::CorrectionsNeeded);
    EXPECT_TRUE(session.Correcting());
    EXPECT_EQ(session.Items(), (std::vector<int>{7, 85, 120}));
    // Position counts from 1 within the correction list.
    EXPECT_EQ(session.Position(), 1);
    EXPECT_EQ(session.CurrentItem(), 7);
    EXPECT_EQ(session.PreviousItem(), 0);
    EXPECT_EQ(session.Type('1'), Result::Next);
    EXPECT_EQ(session.PreviousItem(), 7);
    // Backspace moves back to item 7 inside the correction list.
    EXPECT_TRUE(session.Backspace());
    EXPECT_EQ(session.Type('2'), Result::Next);
    // Item 85 is in section 2, which refuses '5'.
    EXPECT_EQ(session.Type('5'), Result::Refused);
    EXPECT_EQ(session.Type('4'), Result::Next);
    // The last correction finishes the session as Corrected, even though '0' again differs from
    // the stored answer.
    EXPECT_EQ(session.Type('0'), Result::Corrected); // not compared again
    QString expected = second;
    expected[6] = '2';
    expected[84] = '4';
    EXPECT_EQ(session.Typed(), expected);
}

TEST(VerifySession, StoredAnswersEndingInBlanksDifferBeyondTheirEnd) {
    // Stored answers shorter in content, with the last three items blank, differ from any typed
    // digit there.
    const QString stored = Sheet().left(137) + "   ";
    VerifySession session(stored, kSections);
    EXPECT_EQ(TypeAll(session, Sheet()), Result::CorrectionsNeeded);
    EXPECT_EQ(session.Items(), (std::vector<int>{138, 139, 140}));

    // A blank inside the stored answers is compared where it stands: it does not shift the
    // answers after it.
    QString gap = Sheet();
    gap[0] = ' ';
    VerifySession inner(gap, kSections);
    EXPECT_EQ(TypeAll(inner, Sheet()), Result::CorrectionsNeeded);
    EXPECT_EQ(inner.Items(), (std::vector<int>{1}));
}

// Client 2's record starts at byte 259 and its answers at byte 117 within it.
TEST(FinishVerification, WritesTheRecordAndStoresCorrectionsOnly) {
    AnswerSheetStation station(2);
    station.state.CurrentClient = 2;
    station.state.Current().Set(Field::Answers, Sheet());
    ScriptedPrompts prompts;
    {
        VerifySession session(Sheet(), station.state.SectionEnd);
        TypeAll(session, Sheet());
        EXPECT_TRUE(FinishVerification(station.state, prompts, session));
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].title, "Data Verification.");
        // Identical typing gives a title ending in a period and the no-corrections text.
        EXPECT_EQ(prompts.asked[0].text, "Data Verification complete. No corrections needed.");
        EXPECT_EQ(ReadBytes(station.disk.ClientFile()).mid(259 + 117, 140), Sheet().toLatin1());
    }
    prompts.asked.clear();
    {
        QString second = Sheet();
        second[139] = '0';
        VerifySession session(Sheet(), station.state.SectionEnd);
        TypeAll(session, second);
        // The one correction (item 140) is typed as '0' again, so the record receives the second
        // typing.
        session.Type('0');
        EXPECT_TRUE(FinishVerification(station.state, prompts, session));
        ASSERT_EQ(prompts.asked.size(), 1u);
        // With corrections, the title has no trailing period.
        EXPECT_EQ(prompts.asked[0].title, "Data Verification");
        EXPECT_EQ(prompts.asked[0].text, "Data Verification complete.");
        EXPECT_EQ(ReadBytes(station.disk.ClientFile()).mid(259 + 117, 140), second.toLatin1());
    }
}

TEST(FinishVerification, ARejectedDiskGetsNothing) {
    AnswerSheetStation station(1);
    const QByteArray before = ReadBytes(station.disk.ClientFile());
    station.state.StartDiskSerial = "OTHER";
    VerifySession session(station.state.Current().Get(Field::Answers), station.state.SectionEnd);
    TypeAll(session, QString(140, '0'));
    TypeAll(session, QString(140, '2')); // the correction pass over every item
    ASSERT_TRUE(session.Finished());
    ScriptedPrompts prompts;
    // A rejected disk makes FinishVerification return false and write nothing.
    EXPECT_FALSE(FinishVerification(station.state, prompts, session));
    EXPECT_EQ(ReadBytes(station.disk.ClientFile()), before);
}
