/*
 * Drives frmCourtHistory with real key strokes and checks what each field keeps, which messages
 * and beeps the prompt service records, where focus lands, and what reaches the client table and
 * the client file. Each test builds a fresh station, either NewClient or an IntakeStation set up
 * for an edit, constructs the window on its state and prompts, shows it active and types into it.
 * The window writes into s.state and s.prompts, and the test reads them back afterwards. The tests
 * cover the per-key filters, field-by-field acceptance, the order of the Information OK check, an
 * edit, cancelling and the Shift+Alt+F10 close.
 */
#include "IntakeStation.h"
#include "WindowDriver.h"
#include "intake/frmCourtHistory.h"
#include "shell/KeyboardKit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One row of the acceptance table: the field to focus, the keys to type, the text the field must
// show afterwards, and the refusal expected.
struct FieldCase {
    CourtItem item;
    const char* keys;
    const char* shown;
    // A non-null message means exactly one prompt with that text, one beep, and the focus left on
    // the field.
    const QString* message; // nullptr: accepted, the focus moved on
};

// A new client's court history, after the identification step took slot RecordCount + 1.
struct NewClient : IntakeStation {
    // With one stored record, the new client sits in slot 2, which is RecordCount + 1. Answers
    // holds 140 zero characters, the same way StoreIdentification leaves a new client.
    NewClient() : IntakeStation(1) {
        state.CurrentClient = 2;
        state.ClientTable[2].Set(Field::Name, QStringLiteral("NEW CLIENT"));
        state.ClientTable[2].Set(Field::Answers, QString(140, QLatin1Char('0')));
    }
};

} // namespace

TEST(frmCourtHistory, EachFieldAcceptsOrRefusesAsTyped) {
    using namespace CourtHistoryMessages;
    // Refused counts and BAC values come back empty, while refused dates keep their text. For
    // example "3/5/2009" is padded to "03/05/2009", and "n" on a count or the date is shown as
    // "N".
    const FieldCase cases[] = {
        {CourtItem::PriorDUI, "0{Enter}", "0", nullptr},
        {CourtItem::PriorDUI, "00{Enter}", "", &CountRefusal},
        {CourtItem::Reckless, "99{Tab}", "99", nullptr},
        {CourtItem::Accidents, "n{Enter}", "N", nullptr},
        {CourtItem::StPriorDUI, "7{Enter}", "7", nullptr},
        {CourtItem::BAC, ".08{Enter}", ".08", nullptr},
        {CourtItem::BAC, "0.2{Enter}", "0.2", nullptr},
        {CourtItem::BAC, "0{Enter}", "", &BacRefusal},
        {CourtItem::BAC, "1{Enter}", "", &BacRefusal},
        {CourtItem::BAC, "1.5{Enter}", "", &BacRefusal},
        {CourtItem::BAC, "r{Enter}", "R", nullptr},
        {CourtItem::StBAC, "NA{Enter}", "", &BacRefusal},
        {CourtItem::DateOfPresentArrest, "3/5/2009{Enter}", "03/05/2009", nullptr},
        {CourtItem::DateOfPresentArrest, "02/30/2009{Enter}", "02/30/2009", &DateBadDay},
        {CourtItem::DateOfPresentArrest, "04/31/2009{Enter}", "04/31/2009", &DateBadDay},
        {CourtItem::DateOfPresentArrest, "02/29/2009{Enter}", "02/29/2009", nullptr},
        {CourtItem::DateOfPresentArrest, "13/45/2009{Enter}", "13/45/2009", &DateNotADate},
        {CourtItem::DateOfPresentArrest, "n{Tab}", "N", nullptr},
    };
    // A new station and window for every row, so prompts.asked and beeps start from nothing in
    // each case.
    for (const auto& c : cases) {
        // Tags any failure with the item number and the keys typed, because the rows share one
        // loop.
        SCOPED_TRACE(std::string("item ") + std::to_string(int(c.item)) + " keys " + c.keys);
        NewClient s;
        frmCourtHistory w(s.state, s.prompts);
        ShowActive(&w);
        QLineEdit* field = w.FieldWidget(c.item);
        field->setFocus();
        Type(&w, QString::fromUtf8(c.keys));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
        if (c.message) {
            // ASSERT stops the row before asked[0] is read when no message was recorded.
            ASSERT_EQ(s.prompts.asked.size(), 1u);
            EXPECT_EQ(s.prompts.asked[0].text, *c.message);
            EXPECT_EQ(s.prompts.beeps, 1);
            EXPECT_EQ(QApplication::focusWidget(), field);
        } else {
            EXPECT_TRUE(s.prompts.asked.empty());
            // An accepted entry moves the focus on, whether it was ended with Enter or Tab.
            EXPECT_NE(QApplication::focusWidget(), field);
        }
    }
}

// The first field has the focus and its prompt at start, and info label 0 is bold.
TEST(frmCourtHistory, TypingFiltersOfCountsAndTheArrestDate) {
    NewClient s;
    frmCourtHistory w(s.state, s.prompts);
    ShowActive(&w);
    QLineEdit* count = w.FieldWidget(CourtItem::PriorDUI);
    EXPECT_EQ(QApplication::focusWidget(), count);
    EXPECT_EQ(w.Kit()->Prompt(), CourtPrompt(CourtItem::PriorDUI));
    EXPECT_TRUE(w.Kit()->InfoLabel(0)->font().bold());
    // Traced here: "12" is taken, one Backspace leaves the field empty with beep 1, and "4x" ends
    // empty with beep 2.
    Type(&w, QStringLiteral("12"));
    EXPECT_EQ(count->text(), QStringLiteral("12"));
    Type(&w, QStringLiteral("{Backspace}"));
    EXPECT_EQ(count->text(), QString());
    EXPECT_EQ(s.prompts.beeps, 1);
    Type(&w, QStringLiteral("4x"));
    EXPECT_EQ(count->text(), QString());
    EXPECT_EQ(s.prompts.beeps, 2);

    // In "03/a05/20099" the 'a' and the extra '9' after a full date are refused, giving 2 more
    // beeps (4 in all). The filters only beep, so asked stays empty.
    QLineEdit* date = w.FieldWidget(CourtItem::DateOfPresentArrest);
    date->setFocus();
    Type(&w, QStringLiteral("03/a05/20099"));
    EXPECT_EQ(date->text(), QStringLiteral("03/05/2009"));
    EXPECT_EQ(s.prompts.beeps, 4);
    EXPECT_TRUE(s.prompts.asked.empty());
}

// Types a whole new client's court history. The last field gets "Ref", and Information OK is then
// clicked with the mouse instead of pressed with Enter.
TEST(frmCourtHistory, ANewClientTypedFromTheKeyboardWithAStaffRefusal) {
    NewClient s;
    // A snapshot of the file, to prove that accepting a new client's court history changes the
    // table only.
    const QByteArray before = s.FileBytes();
    frmCourtHistory w(s.state, s.prompts);
    ShowActive(&w);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblClientName"))->text(), QStringLiteral("NEW CLIENT"));
    Type(&w, QStringLiteral("1{Enter}0{Enter}0{Enter}n{Enter}3{Enter}0{Enter}0{Enter}0{Enter}"
                            "3/5/2009{Enter}.12{Enter}2{Enter}Ref"));
    // Staff type "Ref" and choose Information OK with the mouse.
    QTest::mouseClick(w.Kit()->MenuChoice(0), Qt::LeftButton);
    EXPECT_TRUE(s.state.StepAccepted);
    EXPECT_FALSE(w.isVisible());
    const QByteArray r = s.state.ClientTable[2].Bytes();
    // Bytes 77 to 116 of the record hold nine two-byte count fields, then the 10-byte date, BAC
    // padded to 5, a 2-byte field and "R" padded to 5: 18 + 10 + 5 + 2 + 5 = 40. The ninth "0 " is
    // TotalArrests, which was not typed.
    EXPECT_EQ(r.mid(77, 40), QByteArray("1 0 0 N 3 0 0 0 0 03/05/2009.12  2 R    "));
    EXPECT_EQ(s.FileBytes(), before);
}

// The first eight items are all set to "0", then Accidents is emptied and BAC gets the invalid
// "2", so two fields fail at once.
TEST(frmCourtHistory, InformationOkStopsAtTheFirstFailingFieldInOrder) {
    NewClient s;
    frmCourtHistory w(s.state, s.prompts);
    ShowActive(&w);
    for (int i = 0; i < 8; ++i) w.SetField(CourtItem(i), QStringLiteral("0"));
    w.SetField(CourtItem::Accidents, QString());
    w.SetField(CourtItem::BAC, QStringLiteral("2"));
    w.Kit()->MenuChoice(0)->setFocus();
    Type(&w, QStringLiteral("{Enter}"));
    // The check stops at Accidents, not at BAC, and titles its refusal DataEntryErrorTitle.
    EXPECT_EQ(QApplication::focusWidget(), w.FieldWidget(CourtItem::Accidents));
    EXPECT_EQ(s.prompts.asked.back().text, CourtHistoryMessages::CountRefusal);
    EXPECT_EQ(s.prompts.asked.back().title, CourtHistoryMessages::DataEntryErrorTitle);
    Type(&w, QStringLiteral("0{Enter}"));
    w.Kit()->MenuChoice(0)->setFocus();
    Type(&w, QStringLiteral("{Enter}"));
    // After Accidents is fixed, the empty arrest date is reported before the bad BAC, so the date
    // comes earlier in the check order.
    EXPECT_EQ(QApplication::focusWidget(), w.FieldWidget(CourtItem::DateOfPresentArrest));
    EXPECT_EQ(s.prompts.asked.back().text, CourtHistoryMessages::DateNotADate);
    EXPECT_FALSE(s.state.StepAccepted);
}

// Client 2's TotalArrests is stored as "12" on disk before the window opens in edit mode.
TEST(frmCourtHistory, AnEditStoresTotalArrestsAsZeroAndWritesAtOnce) {
    IntakeStation s(2);
    s.state.ClientTable[2].Set(Field::TotalArrests, QStringLiteral("12"));
    PutClientRecord(s.state, 2);
    s.state.EditMode = true;
    s.state.CurrentClient = 2;
    QByteArray expected = s.FileBytes();
    frmCourtHistory w(s.state, s.prompts);
    ShowActive(&w);
    EXPECT_EQ(w.FieldWidget(CourtItem::TotalArrests)->text(), QStringLiteral("12"));
    // The stored value is loaded into the field, but the field stays hidden.
    EXPECT_FALSE(w.FieldWidget(CourtItem::TotalArrests)->isVisible());
    EXPECT_EQ(w.FieldWidget(CourtItem::BAC)->text(), QStringLiteral(".12"));
    // In an edit the focus starts on Information OK, so one Enter accepts.
    EXPECT_EQ(QApplication::focusWidget(), w.Kit()->MenuChoice(0));
    Type(&w, QStringLiteral("{Enter}"));
    EXPECT_TRUE(s.state.StepAccepted);
    // Record 2 starts at byte 259, and TotalArrests is at offset 93 in it. Those 2 bytes become "0
    // " and nothing else in the file changes.
    expected.replace(259 + 93, 2, "0 ");
    EXPECT_EQ(s.FileBytes(), expected);
}

TEST(frmCourtHistory, CancellingANewClientBlanksItsSlot) {
    NewClient s;
    frmCourtHistory w(s.state, s.prompts);
    ShowActive(&w);
    // Focusing choice 1 (Cancel) shows its own prompt before anything is pressed.
    w.Kit()->MenuChoice(1)->setFocus();
    EXPECT_EQ(w.Kit()->Prompt(), CourtHistoryMessages::CancelPrompt);
    Type(&w, QStringLiteral("{Enter}"));
    EXPECT_FALSE(s.state.StepAccepted);
    // Cancelling a new client blanks slot 2 and steps CurrentClient back to 1.
    EXPECT_TRUE(s.state.ClientTable[2].IsBlank());
    EXPECT_EQ(s.state.CurrentClient, 1);
}

TEST(frmCourtHistory, ShiftAltF10ClosesWithoutSavingOrClearing) {
    NewClient s;
    // StepAccepted is set beforehand to show that the close clears it.
    s.state.StepAccepted = true;
    const ClientRecord before = s.state.ClientTable[2];
    frmCourtHistory w(s.state, s.prompts);
    ShowActive(&w);
    Type(&w, QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(s.state.StepAccepted);
    // The typed "5" is not stored. Unlike Cancel, the slot is not blanked and CurrentClient stays
    // 2.
    EXPECT_EQ(s.state.ClientTable[2], before);
    EXPECT_EQ(s.state.CurrentClient, 2);
}
