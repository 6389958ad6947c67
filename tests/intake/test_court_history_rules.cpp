/*
 * Tests the court-history rules. AcceptCourtItem checks and reformats a finished entry,
 * CourtTypingKey filters single keys, and FirstFailingCourtItem picks the item that the final
 * check stops at. GetCourtData, SaveCourtData and NormalizeBac move values between the form and a
 * ClientRecord. StoreCourtHistory and CancelCourtHistory are then run against temporary disks, and
 * against a real mounted disk made read-only.
 */
#include "intake/CourtHistoryRules.h"

#include "IntakeStation.h"

#include <gtest/gtest.h>

namespace {

// shown is the text left in the field after the check, whether or not it was accepted.
struct AcceptCase {
    CourtItem item;
    const char* typed;
    bool accepted;
    const char* shown;
};

// A form that FirstFailingCourtItem passes: the first eight items are zero, plus a valid arrest
// date, a BAC of .08 and N for the staff prior DUI.
CourtForm CompleteForm() {
    CourtForm f;
    for (int i = 0; i < 8; ++i) f[size_t(i)] = QStringLiteral("0");
    At(f, CourtItem::DateOfPresentArrest) = QStringLiteral("03/05/2009");
    At(f, CourtItem::BAC) = QStringLiteral(".08");
    At(f, CourtItem::StPriorDUI) = QStringLiteral("N");
    return f;
}

} // namespace

// Counts take "0" and "01" as typed but refuse "00"; "n" becomes "N". BAC takes ".08" and "0.2"
// but refuses "0", "1" and "1.5"; "r" becomes "R". Dates get zero-padded months and days and
// slashes in place of dashes ("3-5-2009" becomes "03/05/2009"). A refused date keeps its padded
// text, while refused counts and BACs empty the field.
TEST(CourtHistoryRules, AcceptStepsOfCountsBacsAndTheArrestDate) {
    using namespace CourtHistoryMessages;
    const AcceptCase cases[] = {
        {CourtItem::PriorDUI, "0", true, "0"},
        {CourtItem::PriorDUI, "00", false, ""},
        {CourtItem::PriorDUI, "01", true, "01"},
        {CourtItem::Accidents, "7", true, "7"},
        {CourtItem::DrugArrests, "99", true, "99"},
        {CourtItem::StPriorDUI, "n", true, "N"},
        {CourtItem::Reckless, "", false, ""},
        {CourtItem::Reckless, "-1", false, ""},
        {CourtItem::Reckless, "5N", false, ""},
        {CourtItem::BAC, ".08", true, ".08"},
        {CourtItem::BAC, "0.2", true, "0.2"},
        {CourtItem::BAC, "0", false, ""},
        {CourtItem::BAC, "1", false, ""},
        {CourtItem::BAC, "1.5", false, ""},
        {CourtItem::BAC, "r", true, "R"},
        {CourtItem::StBAC, "n", true, "N"},
        {CourtItem::BAC, "NA", false, ""},
        {CourtItem::BAC, ".08x", false, ""},
        {CourtItem::BAC, "..1", false, ""},
        {CourtItem::DateOfPresentArrest, "n", true, "N"},
        {CourtItem::DateOfPresentArrest, "3/5/2009", true, "03/05/2009"},
        {CourtItem::DateOfPresentArrest, "12/5/2009", true, "12/05/2009"},
        {CourtItem::DateOfPresentArrest, "3-5-2009", true, "03/05/2009"},
        {CourtItem::DateOfPresentArrest, "3/5/09", true, "03/05/09"},
        {CourtItem::DateOfPresentArrest, "02/29/2009", true, "02/29/2009"}, // the year is not asked
        {CourtItem::DateOfPresentArrest, "02/30/2009", false, "02/30/2009"},
        {CourtItem::DateOfPresentArrest, "04/31/2009", false, "04/31/2009"},
        {CourtItem::DateOfPresentArrest, "4/31/2009", false, "04/31/2009"},
        {CourtItem::DateOfPresentArrest, "13/45/2009", false, "13/45/2009"},
        {CourtItem::DateOfPresentArrest, "yesterday", false, "yesterday"},
    };
    for (const auto& c : cases) {
        const Acceptance a = AcceptCourtItem(c.item, QString::fromUtf8(c.typed));
        EXPECT_EQ(a.accepted, c.accepted) << int(c.item) << " '" << c.typed << "'";
        EXPECT_EQ(a.text, QString::fromUtf8(c.shown)) << int(c.item) << " '" << c.typed << "'";
    }
    // A bad count carries the data-entry title. A non-date has DateNotADate with no title, and an
    // impossible day such as 02/30 has DateBadDay.
    EXPECT_EQ(AcceptCourtItem(CourtItem::PriorDUI, "00").message, CountRefusal);
    EXPECT_EQ(AcceptCourtItem(CourtItem::PriorDUI, "00").title, DataEntryErrorTitle);
    EXPECT_EQ(AcceptCourtItem(CourtItem::BAC, "1").message, BacRefusal);
    const Acceptance notADate = AcceptCourtItem(CourtItem::DateOfPresentArrest, "13/45/2009");
    EXPECT_EQ(notADate.message, DateNotADate);
    EXPECT_TRUE(notADate.title.isEmpty());
    EXPECT_EQ(AcceptCourtItem(CourtItem::DateOfPresentArrest, "02/30/2009").message, DateBadDay);
}

TEST(CourtHistoryRules, TypingFilters) {
    // Counts: digits and N; anything else, Backspace too, empties the field with a beep.
    EXPECT_TRUE(CourtTypingKey(CourtItem::PriorDUI, {}, 0, u'7').take);
    EXPECT_TRUE(CourtTypingKey(CourtItem::StPriorDUI, {}, 0, u'n').take);
    // Each of x, minus and Backspace is refused for a count, and each empties the field and beeps.
    for (QChar k : {QChar(u'x'), QChar(u'-'), QChar(kBackspace)}) {
        const KeyOutcome o = CourtTypingKey(CourtItem::Accidents, QStringLiteral("1"), 0, k);
        EXPECT_FALSE(o.take);
        EXPECT_TRUE(o.clearField);
        EXPECT_TRUE(o.beep);
    }
    // Arrest date: its characters up to ten; Backspace always; anything when all ten are selected.
    const QString ten = QStringLiteral("03/05/2009");
    EXPECT_TRUE(CourtTypingKey(CourtItem::DateOfPresentArrest, QStringLiteral("03/05/200"), 0, u'9').take);
    EXPECT_FALSE(CourtTypingKey(CourtItem::DateOfPresentArrest, ten, 0, u'1').take);
    EXPECT_TRUE(CourtTypingKey(CourtItem::DateOfPresentArrest, ten, 0, QChar(kBackspace)).take);
    EXPECT_TRUE(CourtTypingKey(CourtItem::DateOfPresentArrest, ten, 10, u'1').take);
    // A letter in the date is refused with a beep but does not empty the field.
    const KeyOutcome letter = CourtTypingKey(CourtItem::DateOfPresentArrest, {}, 0, u'x');
    EXPECT_FALSE(letter.take);
    EXPECT_FALSE(letter.clearField);
    EXPECT_TRUE(letter.beep);
    // BAC: any key (the four-character limit is the field's).
    EXPECT_TRUE(CourtTypingKey(CourtItem::BAC, {}, 0, u'x').take);
}

TEST(CourtHistoryRules, FinalCheckOrderAndTheStaffBac) {
    CourtForm f = CompleteForm();
    EXPECT_EQ(FirstFailingCourtItem(f), std::nullopt); // the staff BAC may stay empty

    // The staff BAC passes as "Ref" but fails as "abc".
    At(f, CourtItem::StBAC) = QStringLiteral("Ref");
    EXPECT_EQ(FirstFailingCourtItem(f), std::nullopt); // stored as R
    At(f, CourtItem::StBAC) = QStringLiteral("abc");
    EXPECT_EQ(FirstFailingCourtItem(f), CourtItem::StBAC);

    // Errors are layered to show the order. A bad BAC is reported even with the staff prior DUI
    // empty. A bad date then outranks the BAC, and a bad SSSuspend count outranks the date.
    At(f, CourtItem::StPriorDUI) = QStringLiteral("");
    At(f, CourtItem::BAC) = QStringLiteral("2");
    EXPECT_EQ(FirstFailingCourtItem(f), CourtItem::BAC);
    At(f, CourtItem::DateOfPresentArrest) = QStringLiteral("04/31/2009");
    EXPECT_EQ(FirstFailingCourtItem(f), CourtItem::DateOfPresentArrest);
    At(f, CourtItem::SSSuspend) = QStringLiteral("00");
    EXPECT_EQ(FirstFailingCourtItem(f), CourtItem::SSSuspend);
}

TEST(CourtHistoryRules, SaveCourtDataNormalisesBacsAndStoresTotalArrestsAsZero) {
    ClientRecord r = SampleRecord(1);
    r.Set(Field::TotalArrests, QStringLiteral("12"));
    // Loading sample record 1 gives 12 total arrests and a BAC of .12.
    CourtForm f = GetCourtData(r);
    EXPECT_EQ(At(f, CourtItem::TotalArrests), QStringLiteral("12"));
    EXPECT_EQ(At(f, CourtItem::BAC), QStringLiteral(".12"));

    At(f, CourtItem::BAC) = QStringLiteral("nA");
    At(f, CourtItem::StBAC) = QStringLiteral("Ref");
    At(f, CourtItem::PriorDUI) = QStringLiteral("3");
    SaveCourtData(f, r);
    // BACs are normalised to one letter and padded to five characters. TotalArrests is saved as "0
    // " whatever the form holds, and counts are padded to two characters.
    EXPECT_EQ(r.Get(Field::BAC), QStringLiteral("N    "));
    EXPECT_EQ(r.Get(Field::StBAC), QStringLiteral("R    "));
    EXPECT_EQ(r.Get(Field::TotalArrests), QStringLiteral("0 "));
    EXPECT_EQ(r.Get(Field::PriorDUI), QStringLiteral("3 "));
    // With both letters present, N is chosen over R.
    EXPECT_EQ(NormalizeBac(QStringLiteral("rn")), QStringLiteral("N")); // N wins over R
    EXPECT_EQ(NormalizeBac(QStringLiteral(".08")), QStringLiteral(".08"));
}


// In edit mode the change reaches the file at once, where the test reads back the two-character
// count. A new client in slot 3 with EditMode off changes only the table, so the file keeps its
// bytes.
TEST(CourtHistoryRules, AnEditIsWrittenAtOnceAndANewClientOnlyInMemory) {
    IntakeStation s(2);
    s.state.EditMode = true;
    s.state.CurrentClient = 2;
    CourtForm f = GetCourtData(s.state.Current());
    At(f, CourtItem::MViolations) = QStringLiteral("4");
    StoreCourtHistory(s.state, s.prompts, f);
    EXPECT_EQ(ReadBytes(s.disk.ClientFile()).mid(259 + 85, 2), QByteArray("4 "));

    const QByteArray before = ReadBytes(s.disk.ClientFile());
    s.state.EditMode = false;
    s.state.CurrentClient = 3;
    s.state.ClientTable[3] = SampleRecord(3);
    StoreCourtHistory(s.state, s.prompts, CompleteForm());
    EXPECT_EQ(ReadBytes(s.disk.ClientFile()), before);
    EXPECT_EQ(s.state.ClientTable[3].Get(Field::DateOfPresentArrest), QStringLiteral("03/05/2009"));
}

TEST(CourtHistoryRules, CancellingANewClientBlanksItsSlot) {
    IntakeStation s(2);
    s.state.CurrentClient = 3;
    s.state.ClientTable[3] = SampleRecord(3);
    // Cancelling new client 3 on a two-record disk blanks slot 3, and CurrentClient becomes 1.
    CancelCourtHistory(s.state);
    EXPECT_TRUE(s.state.ClientTable[3].IsBlank());
    EXPECT_EQ(s.state.CurrentClient, 1);

    IntakeStation empty(0);
    empty.state.CurrentClient = 1;
    empty.state.ClientTable[1] = SampleRecord(1);
    CancelCourtHistory(empty.state);
    EXPECT_TRUE(empty.state.ClientTable[1].IsBlank());
    EXPECT_EQ(empty.state.CurrentClient, 0); // no client on an empty disk

    // Cancelling an edit leaves both the record and the current client untouched.
    s.state.EditMode = true;
    s.state.CurrentClient = 2;
    CancelCourtHistory(s.state);
    EXPECT_EQ(s.state.ClientTable[2], SampleRecord(2));
    EXPECT_EQ(s.state.CurrentClient, 2);
}

// A write the disk refuses (a write-protected stick, mounted read-only for real) is reported
// with its number, the file keeps its bytes and the edit stays in the table.
TEST(CourtHistoryRules, AnEditTheDiskRefusesIsReportedAndNothingIsLost) {
    MountedDisk mounted(64);
    // The test is skipped without root, unless ServicesRequired makes a missing disk a failure.
    if (!mounted.Available()) {
        if (ServicesRequired()) FAIL() << "cannot mount a test disk";
        GTEST_SKIP() << "needs root to mount a test disk";
    }
    // Builds a two-record client file on the mounted disk and reads it in the way IntakeStation
    // does, before making the disk read-only.
    InitDataDisk(mounted.Path(), QLatin1Char('A'));
    const QByteArray bytes = SampleRecord(1).Bytes() + SampleRecord(2).Bytes();
    WriteBytes(mounted.Path() + QStringLiteral("/DATA401.QOR"), bytes);
    ProgramState state;
    state.DataDiskPath = mounted.Path();
    state.ClientFilePath = mounted.Path() + QStringLiteral("/DATA401.QOR");
    LoadClientTable(state);
    ScriptedPrompts prompts;
    state.StartDiskSerial = ReadDiskSerial(state, prompts);
    ASSERT_TRUE(mounted.SetReadOnly(true));

    state.EditMode = true;
    state.CurrentClient = 2;
    CourtForm f = GetCourtData(state.Current());
    At(f, CourtItem::Accidents) = QStringLiteral("2");
    // The refused write leaves the file's bytes unchanged but keeps the edit in the table, and
    // reports one Program Error whose text begins with the error number and a carriage return.
    StoreCourtHistory(state, prompts, f);
    EXPECT_EQ(ReadBytes(state.ClientFilePath), bytes);
    EXPECT_EQ(state.Current().Trimmed(Field::Accidents), QStringLiteral("2"));
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, QStringLiteral("Program Error"));
    EXPECT_TRUE(prompts.asked[0].text.startsWith(QStringLiteral("Error 70\r"))) << prompts.asked[0].text.toStdString();
    mounted.SetReadOnly(false);
}
