/*
 * Drives the client identification window, frmClientInfo, through the keyboard. Each test uses an
 * IntakeStation, a temporary data disk holding the given number of client records, and its
 * ScriptedPrompts, which records every message and beep. The tests check each field's text, where
 * the focus goes, which messages came up, and whether the client file's bytes changed.
 */
#include "IntakeStation.h"
#include "WindowDriver.h"
#include "intake/frmClientInfo.h"
#include "shell/KeyboardKit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Line edits report their text; any other field is cast to a combo box unchecked, so every field
// that is not a line edit must be a combo.
QString Text(const frmClientInfo& w, IdField f) {
    QWidget* field = w.FieldWidget(f);
    if (auto* e = qobject_cast<QLineEdit*>(field)) return e->text();
    return static_cast<QComboBox*>(field)->currentText();
}

// Open means the combo's drop-down view is visible; the field must be a combo box.
bool PopupOpen(const frmClientInfo& w, IdField f) {
    auto* combo = static_cast<QComboBox*>(w.FieldWidget(f));
    return combo->view()->isVisible();
}

struct FieldCase {
    IdField field;
    const char* keys;     // typed into the field, ending with how it is left
    const char* shown;    // the field's text afterwards
    bool refused;         // a message came and the focus stayed
};

} // namespace

// Each case gets a fresh station and window, so the message and beep counts start at zero. For
// example, Age "10" is refused and emptied while "11" is kept; "n" and "No" both show "N"; Gender
// "1" shows "Male".
TEST(frmClientInfo, EachFieldAcceptsOrRefusesAsTyped) {
    const FieldCase cases[] = {
        {IdField::Age, "10{Enter}", "", true},
        {IdField::Age, "11{Enter}", "11", false},
        {IdField::Age, "99{Tab}", "99", false},
        {IdField::Age, "n{Enter}", "N", false},
        {IdField::Age, "No{Enter}", "N", false},
        {IdField::Dob, "13/45/1960{Enter}", "", true},
        {IdField::Dob, "n{Enter}", "N", false},
        {IdField::Dob, "3/15/61{Enter}", "3/15/61", false},
        {IdField::Gender, "1{Enter}", "Male", false},
        {IdField::Gender, "n{Enter}", "N/A", false},
        {IdField::Race, "7{Enter}", "Hispanic, Mexican", false},
        {IdField::Marital, "0{Enter}", "N/A", false},
        {IdField::Education, "{Enter}", "", true},
        {IdField::SSN, "123-45-6789{Enter}", "123-45-6789", false},
        {IdField::SSN, "n{Tab}", "N", false},
        {IdField::DLNumber, "n{Enter}", "N", false},
        {IdField::DLNumber, "NY123{Enter}", "NY123", false},
        {IdField::DLNumber, "{Enter}", "", true},
        {IdField::Name, "{Enter}", "", true},
        {IdField::Name, "N{Enter}", "N", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("field ") + std::to_string(int(c.field)) + " keys " + c.keys);
        IntakeStation s(1);
        frmClientInfo w(s.state, s.prompts);
        ShowActive(&w);
        QWidget* field = w.FieldWidget(c.field);
        field->setFocus();
        Type(&w, QString::fromUtf8(c.keys));
        EXPECT_EQ(Text(w, c.field), QString::fromUtf8(c.shown));
        // A refusal shows exactly one message, the field's own refusal text, with one beep, and
        // the focus stays on the field.
        if (c.refused) {
            ASSERT_EQ(s.prompts.asked.size(), 1u);
            EXPECT_EQ(s.prompts.asked[0].text, SpecOf(c.field).refusal);
            EXPECT_EQ(s.prompts.beeps, 1);
            EXPECT_EQ(QApplication::focusWidget(), field);
        } else {
            EXPECT_TRUE(s.prompts.asked.empty());
            // An accepted field passes the focus to the next field in IdField order, and the last
            // field passes it to the first menu choice.
            QWidget* next = int(c.field) + 1 < kIdFieldCount ? w.FieldWidget(IdField(int(c.field) + 1))
                                                             : w.Kit()->MenuChoice(0);
            EXPECT_EQ(QApplication::focusWidget(), next);
        }
    }
}

TEST(frmClientInfo, ListKeysOutsideTheListEmptyItAndDropItOpen) {
    IntakeStation s(0);
    frmClientInfo w(s.state, s.prompts);
    ShowActive(&w);
    w.FieldWidget(IdField::Gender)->setFocus();
    // "1" selects Male. The letter M is not a key Gender takes, so it empties the field, beeps
    // once and drops the list open.
    Type(&w, QStringLiteral("1"));
    EXPECT_EQ(Text(w, IdField::Gender), QStringLiteral("Male"));
    Type(&w, QStringLiteral("M"));
    EXPECT_EQ(Text(w, IdField::Gender), QString());
    EXPECT_EQ(s.prompts.beeps, 1);
    EXPECT_TRUE(PopupOpen(w, IdField::Gender));
    // The popup is hidden so that the next keys go to the next field instead of the list.
    static_cast<QComboBox*>(w.FieldWidget(IdField::Gender))->hidePopup();

    // Marital status: a lone N is not the key of N/A ("N/"), so the list drops open.
    w.FieldWidget(IdField::Marital)->setFocus();
    Type(&w, QStringLiteral("N"));
    // N stays as typed text but selects no entry.
    EXPECT_EQ(Text(w, IdField::Marital), QStringLiteral("N"));
    EXPECT_TRUE(PopupOpen(w, IdField::Marital));
    static_cast<QComboBox*>(w.FieldWidget(IdField::Marital))->hidePopup();
    w.FieldWidget(IdField::Marital)->setFocus();
    Type(&w, QStringLiteral("{Enter}")); // "N" matches nothing: refused like an empty list
    EXPECT_EQ(s.prompts.asked.back().text, SpecOf(IdField::Marital).refusal);
    // "0" selects N/A at position 0, and Down moves to the entry after it, Single.
    Type(&w, QStringLiteral("0"));
    EXPECT_EQ(Text(w, IdField::Marital), QStringLiteral("N/A"));
    Type(&w, QStringLiteral("{Down}"));
    EXPECT_EQ(Text(w, IdField::Marital), QStringLiteral("Single"));
}

TEST(frmClientInfo, SocialSecurityAndLicenceRefuseKeysWhenFull) {
    IntakeStation s(0);
    frmClientInfo w(s.state, s.prompts);
    ShowActive(&w);
    w.FieldWidget(IdField::SSN)->setFocus();
    // The twelfth character is refused with the typing message; the eleven already typed stay and
    // the focus does not move.
    Type(&w, QStringLiteral("123-45-67890"));
    EXPECT_EQ(Text(w, IdField::SSN), QStringLiteral("123-45-6789"));
    ASSERT_EQ(s.prompts.asked.size(), 1u);
    EXPECT_EQ(s.prompts.asked[0].text, IdentificationMessages::SsnTypingRefusal);
    EXPECT_EQ(QApplication::focusWidget(), w.FieldWidget(IdField::SSN));
    // Backspace removes the last 9, so the 8 replaces it.
    Type(&w, QStringLiteral("{Backspace}8"));
    EXPECT_EQ(Text(w, IdField::SSN), QStringLiteral("123-45-6788"));

    w.FieldWidget(IdField::DLNumber)->setFocus();
    // Fifteen letters are typed but only fourteen are kept; the O brings the licence refusal.
    Type(&w, QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(Text(w, IdField::DLNumber), QStringLiteral("ABCDEFGHIJKLMN"));
    EXPECT_EQ(s.prompts.asked.back().text, IdentificationMessages::LicenceTypingRefusal);
}

TEST(frmClientInfo, FocusShowsThePromptAndBoldsOnlyItsCaption) {
    IntakeStation s(0);
    frmClientInfo w(s.state, s.prompts);
    ShowActive(&w);
    EXPECT_EQ(QApplication::focusWidget(), w.FieldWidget(IdField::Name));
    Type(&w, QStringLiteral("ANN LEE{Enter}"));
    EXPECT_EQ(w.Kit()->Prompt(), SpecOf(IdField::Age).prompt);
    EXPECT_TRUE(w.Kit()->InfoLabel(int(IdField::Age))->font().bold());
    EXPECT_FALSE(w.Kit()->InfoLabel(int(IdField::Name))->font().bold());
}

TEST(frmClientInfo, ANameTheDataDiskCannotHoldIsRefusedAtItsField) {
    IntakeStation s(0);
    frmClientInfo w(s.state, s.prompts);
    ShowActive(&w);
    // setText bypasses the key filter, so the name is checked only when Enter leaves the field,
    // and the message names the offending character.
    static_cast<QLineEdit*>(w.FieldWidget(IdField::Name))->setText(QStringLiteral("Wojciech Łoś"));
    Type(&w, QStringLiteral("{Enter}"));
    EXPECT_EQ(QApplication::focusWidget(), w.FieldWidget(IdField::Name));
    ASSERT_EQ(s.prompts.asked.size(), 1u);
    EXPECT_TRUE(s.prompts.asked[0].text.startsWith(QStringLiteral("The character \"Ł\" cannot be stored")));
}

TEST(frmClientInfo, ANewClientTypedFromTheKeyboardGetsTheNextSlot) {
    // With two records on disk, the new client takes slot 3.
    IntakeStation s(2);
    const QByteArray before = s.FileBytes();
    frmClientInfo w(s.state, s.prompts);
    ShowActive(&w);
    // Fills every field in order, ending on the first menu choice with the OK prompt.
    Type(&w, QStringLiteral("JANE Q PUBLIC{Enter}34{Enter}3/15/91{Enter}2{Enter}5{Enter}"
                            "1{Enter}3{Enter}123-45-6789{Enter}NY123{Enter}"));
    EXPECT_EQ(QApplication::focusWidget(), w.Kit()->MenuChoice(0));
    EXPECT_EQ(w.Kit()->Prompt(), IdentificationMessages::OkPrompt);
    Type(&w, QStringLiteral("{Enter}"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(s.state.StepAccepted);
    EXPECT_EQ(s.state.CurrentClient, 3);
    const ClientRecord& r = s.state.ClientTable[3];
    // The name is stored padded with spaces to 25 characters (13 typed plus 12).
    EXPECT_EQ(r.Get(Field::Name), QStringLiteral("JANE Q PUBLIC            "));
    EXPECT_EQ(r.Trimmed(Field::DOB), QStringLiteral("3/15/91"));
    // The digits typed for Gender, Race, Marital and Education, 2, 5, 1 and 3, are stored as the
    // codes "2513".
    EXPECT_EQ(r.Get(Field::Gender) + r.Get(Field::Race) + r.Get(Field::Marital) + r.Get(Field::Education),
              QStringLiteral("2513"));
    EXPECT_EQ(r.Get(Field::Answers), QString(140, QLatin1Char('0')));
    EXPECT_EQ(r.Trimmed(Field::TestDate), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    // The file is not touched yet, even though the table now holds the client.
    EXPECT_EQ(s.FileBytes(), before); // written once the answers are complete
    EXPECT_TRUE(s.prompts.asked.empty());
}

TEST(frmClientInfo, InformationOkChecksEducationBeforeMaritalStatus) {
    IntakeStation s(0);
    frmClientInfo w(s.state, s.prompts);
    ShowActive(&w);
    // Moving the focus straight to SSN leaves Marital and Education empty. On OK, the window stays
    // open and points at Education, not Marital.
    Type(&w, QStringLiteral("ANN{Enter}40{Enter}n{Enter}1{Enter}9{Enter}"));
    w.FieldWidget(IdField::SSN)->setFocus();
    Type(&w, QStringLiteral("n{Enter}n{Enter}{Enter}"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.FieldWidget(IdField::Education));
    EXPECT_EQ(s.prompts.asked.back().text, SpecOf(IdField::Education).refusal);
    EXPECT_FALSE(s.state.StepAccepted);
}

TEST(frmClientInfo, InformationOkStopsAtAnEmptySocialSecurityNumberWithItsMessage) {
    IntakeStation s(0);
    frmClientInfo w(s.state, s.prompts);
    ShowActive(&w);
    // The bare Enter in the SSN field leaves it empty. Pressing OK then sends the focus back to
    // SSN with its refusal.
    Type(&w, QStringLiteral("ANN{Enter}40{Enter}n{Enter}1{Enter}9{Enter}1{Enter}1{Enter}{Enter}n{Enter}{Enter}"));
    EXPECT_EQ(QApplication::focusWidget(), w.FieldWidget(IdField::SSN));
    EXPECT_EQ(s.prompts.asked.back().text, SpecOf(IdField::SSN).refusal);
}

TEST(frmClientInfo, AnEditWithoutChangesWritesNothing) {
    // Edit mode loads client 2 of 3 into the fields and starts on the first menu choice with no
    // caption bold. Accepting unchanged data leaves the file as it was.
    IntakeStation s(3);
    s.state.EditMode = true;
    s.state.CurrentClient = 2;
    const QByteArray before = s.FileBytes();
    frmClientInfo w(s.state, s.prompts);
    ShowActive(&w);
    EXPECT_EQ(Text(w, IdField::Name), QStringLiteral("CLIENT 2"));
    EXPECT_EQ(Text(w, IdField::Gender), QStringLiteral("Male"));
    EXPECT_EQ(QApplication::focusWidget(), w.Kit()->MenuChoice(0));
    EXPECT_FALSE(w.Kit()->InfoLabel(0)->font().bold());
    Type(&w, QStringLiteral("{Enter}"));
    EXPECT_TRUE(s.state.StepAccepted);
    EXPECT_EQ(s.FileBytes(), before);
    EXPECT_EQ(s.state.CurrentClient, 2);
}

TEST(frmClientInfo, AnEditedFieldIsWrittenAtOnce) {
    IntakeStation s(3);
    s.state.EditMode = true;
    s.state.CurrentClient = 3;
    QByteArray expected = s.FileBytes();
    frmClientInfo w(s.state, s.prompts);
    ShowActive(&w);
    // From the first menu choice, two Backtabs go back through the licence field to SSN.
    Type(&w, QStringLiteral("{Backtab}{Backtab}"));
    EXPECT_EQ(QApplication::focusWidget(), w.FieldWidget(IdField::SSN));
    // A full number refuses keys even while selected: Backspace clears it first.
    Type(&w, QStringLiteral("n"));
    EXPECT_EQ(s.prompts.asked.back().text, IdentificationMessages::SsnTypingRefusal);
    Type(&w, QStringLiteral("{Backspace}n{Enter}{Enter}{Enter}"));
    EXPECT_TRUE(s.state.StepAccepted);
    // The only change expected in the file is the edited number: eleven bytes holding N and ten
    // spaces.
    expected.replace(2 * 259 + 42, 11, "N          ");
    EXPECT_EQ(s.FileBytes(), expected);
}

TEST(frmClientInfo, ADeletedNameRecordCannotBeEdited) {
    IntakeStation s(1);
    // Marks client 1's name as deleted, with obscured name and SSN values, and writes the record
    // before the window opens.
    s.state.ClientTable[1].Set(Field::NamesDeleted, QStringLiteral("1"));
    s.state.ClientTable[1].Set(Field::Name, QStringLiteral("FOLHQW#4"));
    s.state.ClientTable[1].Set(Field::SSN, QStringLiteral("N7;4")); // obscured, not "not available"
    PutClientRecord(s.state, 1);
    const QByteArray before = s.FileBytes();
    s.state.EditMode = true;
    frmClientInfo w(s.state, s.prompts);
    ShowActive(&w);
    QTest::qWait(20); // the message follows the window's activation
    // Every field is disabled; only accepting is left to the staff member.
    for (int i = 0; i < kIdFieldCount; ++i) EXPECT_FALSE(w.FieldWidget(IdField(i))->isEnabled());
    ASSERT_EQ(s.prompts.asked.size(), 1u);
    EXPECT_EQ(s.prompts.asked[0].title, QStringLiteral("Name Deleted"));
    EXPECT_EQ(s.prompts.asked[0].text, QStringLiteral("This client's name has been deleted.\r"
                                                      "Editing this information is no longer permitted."));
    EXPECT_EQ(w.Kit()->Prompt(), IdentificationMessages::OkPromptNameDeleted);
    Type(&w, QStringLiteral("{Enter}"));
    EXPECT_TRUE(s.state.StepAccepted);
    // The deleted flag is carried into CurrentNamesDeleted, and the file is not rewritten.
    EXPECT_EQ(s.state.CurrentNamesDeleted, 1);
    EXPECT_EQ(s.FileBytes(), before);
}

TEST(frmClientInfo, ScanReviewStopsFirstAtTheEmptyDateOfBirth) {
    IntakeStation s(1);
    s.state.ScanEditMode = true;
    frmClientInfo w(s.state, s.prompts);
    // SetField takes the stored digit codes; Marital "3" shows "Divorced". The date of birth is
    // left empty.
    w.SetField(IdField::Name, QStringLiteral("SCANNED CLIENT"));
    w.SetField(IdField::Age, QStringLiteral("45"));
    w.SetField(IdField::Gender, QStringLiteral("2"));
    w.SetField(IdField::Race, QStringLiteral("0"));
    w.SetField(IdField::Marital, QStringLiteral("3"));
    w.SetField(IdField::Education, QStringLiteral("4"));
    w.SetField(IdField::SSN, QStringLiteral("123-45-6789"));
    w.SetField(IdField::DLNumber, QStringLiteral("D1234"));
    EXPECT_EQ(Text(w, IdField::Marital), QStringLiteral("Divorced"));
    ShowActive(&w);
    EXPECT_EQ(QApplication::focusWidget(), w.Kit()->MenuChoice(0));
    // OK in scan review stops at the empty date of birth first, with its refusal.
    Type(&w, QStringLiteral("{Enter}"));
    EXPECT_EQ(QApplication::focusWidget(), w.FieldWidget(IdField::Dob));
    EXPECT_EQ(s.prompts.asked.back().text, SpecOf(IdField::Dob).refusal);
    Type(&w, QStringLiteral("02/03/1981{Enter}"));
    w.Kit()->MenuChoice(0)->setFocus();
    Type(&w, QStringLiteral("{Enter}"));
    EXPECT_TRUE(s.state.StepAccepted);
    // With one record on disk, the reviewed client is stored in slot 2.
    EXPECT_EQ(s.state.CurrentClient, 2);
    EXPECT_EQ(s.state.ClientTable[2].Trimmed(Field::Education), QStringLiteral("4"));
}

TEST(frmClientInfo, CancelInputChangesNothing) {
    IntakeStation s(1);
    frmClientInfo w(s.state, s.prompts);
    ShowActive(&w);
    Type(&w, QStringLiteral("SOMEONE{Enter}"));
    // Moving the focus to the second menu choice shows the cancel prompt. Enter there accepts
    // nothing, keeps client 1 current and leaves slot 2 blank.
    w.Kit()->MenuChoice(1)->setFocus();
    EXPECT_EQ(w.Kit()->Prompt(), IdentificationMessages::CancelPrompt);
    Type(&w, QStringLiteral("{Enter}"));
    EXPECT_FALSE(s.state.StepAccepted);
    EXPECT_EQ(s.state.CurrentClient, 1);
    EXPECT_TRUE(s.state.ClientTable[2].IsBlank());
}
