/*
 * Tests the identification rules directly, with no window. AcceptIdText decides per field whether
 * typed text is accepted and what the field shows. IdTypingKey filters single keys as they are
 * typed. FirstIncompleteIdField and IncompleteIdMessage run the completeness check in a fixed
 * field order. RecordToScreen and RecordToDB convert between a ClientRecord and an
 * IdentificationForm, and DiffersFromRecord compares the two. StoreIdentification places a new
 * client in the in-memory table, or writes an edited one to the client file, and the tests compare
 * s.state and the file's bytes before and after.
 */
#include "intake/IdentificationRules.h"

#include "IntakeStation.h"

#include <gtest/gtest.h>

namespace {

// One AcceptIdText case: the field, the text typed, whether it is accepted, and the text the field
// holds afterwards.
struct AcceptCase {
    IdField field;
    const char* typed;
    bool accepted;
    const char* shown; // the field's text afterwards
};

// Every field filled with a valid value, so FirstIncompleteIdField returns nullopt for it. The
// tests clear or spoil single fields from here.
IdentificationForm CompleteForm() {
    IdentificationForm f;
    f.name = QStringLiteral("JANE DOE");
    f.age = QStringLiteral("34");
    f.dob = QStringLiteral("3/15/1991");
    f.gender = 2;
    f.race = 5;
    f.marital = 1;
    f.education = 3;
    f.ssn = QStringLiteral("123-45-6789");
    f.dlNumber = QStringLiteral("NY123");
    return f;
}


} // namespace

TEST(IdentificationRules, AcceptStepsOfTheTextFields) {
    // Age starts at 11 ("10" is refused), and "No" shrinks to "N". Refused ages and birth dates
    // come back empty. Birth dates take two-digit years and dashes but refuse day-first order.
    // Licence numbers are trimmed but keep their case.
    const AcceptCase cases[] = {
        {IdField::Name, "N", true, "N"},
        {IdField::Name, " Jo ", true, " Jo "}, // a name is kept exactly as typed
        {IdField::Name, "", false, ""},
        {IdField::Name, "   ", false, "   "},
        {IdField::Age, "10", false, ""},
        {IdField::Age, "11", true, "11"},
        {IdField::Age, "99", true, "99"},
        {IdField::Age, "n", true, "N"},
        {IdField::Age, "No", true, "N"},
        {IdField::Age, "", false, ""},
        {IdField::Age, "4x", false, ""},
        {IdField::Dob, "n", true, "N"},
        {IdField::Dob, "13/45/1960", false, ""},
        {IdField::Dob, "3/15/61", true, "3/15/61"},
        {IdField::Dob, "03/15/1961", true, "03/15/1961"},
        {IdField::Dob, "02/29/1961", false, ""},
        {IdField::Dob, "02/29/1960", true, "02/29/1960"},
        {IdField::Dob, "3-15-1961", true, "3-15-1961"},
        {IdField::Dob, "15/3/1961", false, ""},
        {IdField::Dob, "3/15/961", false, ""},
        {IdField::SSN, "n", true, "N"},
        {IdField::SSN, "123-45-6789", true, "123-45-6789"},
        {IdField::SSN, "", true, ""}, // the completeness check stops an empty one
        {IdField::SSN, "123-45-67890", false, ""},
        {IdField::DLNumber, "n", true, "N"},
        {IdField::DLNumber, "NY123", true, "NY123"},
        {IdField::DLNumber, " ny123 ", true, "ny123"},
        {IdField::DLNumber, "", false, ""},
    };
    for (const auto& c : cases) {
        const Acceptance a = AcceptIdText(c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(a.accepted, c.accepted) << int(c.field) << " '" << c.typed << "'";
        EXPECT_EQ(a.text, QString::fromUtf8(c.shown)) << int(c.field) << " '" << c.typed << "'";
        // A refusal always carries the refusal text from that field's spec.
        if (!c.accepted) {
            EXPECT_EQ(a.message, SpecOf(c.field).refusal) << c.typed;
        }
    }
}

// Text holding a character the client file cannot store is refused in the name, SSN and licence
// fields, and the message quotes the character.
TEST(IdentificationRules, TextTheClientFileCannotHoldIsRefusedAtItsField) {
    for (IdField f : {IdField::Name, IdField::SSN, IdField::DLNumber}) {
        const Acceptance a = AcceptIdText(f, QStringLiteral("Łukasz"));
        EXPECT_FALSE(a.accepted);
        EXPECT_EQ(a.text, QStringLiteral("Łukasz")); // kept, so staff can correct it
        EXPECT_EQ(a.message, QStringLiteral("The character \"Ł\" cannot be stored on the data disk. "
                                            "Please type the entry without it. Press Enter to continue."));
    }
    // Accented letters such as é and ñ are storable, so this name passes.
    EXPECT_TRUE(AcceptIdText(IdField::Name, QStringLiteral("José Muñoz")).accepted);
}

// SSN stops taking keys at 11 characters. The 12th key beeps, cuts to 11 and gives
// SsnTypingRefusal, while Backspace is still taken.
TEST(IdentificationRules, SocialSecurityAndLicenceRefuseKeysOnceFull) {
    const QString ssn11 = QStringLiteral("123-45-6789");
    KeyOutcome k = IdTypingKey(IdField::SSN, ssn11, u'0');
    EXPECT_FALSE(k.take);
    EXPECT_TRUE(k.beep);
    EXPECT_EQ(k.cutTo, 11);
    EXPECT_EQ(k.message, IdentificationMessages::SsnTypingRefusal);
    EXPECT_TRUE(IdTypingKey(IdField::SSN, ssn11, QChar(kBackspace)).take);
    EXPECT_TRUE(IdTypingKey(IdField::SSN, QStringLiteral("123-45-678"), u'9').take);

    // A licence number holds 14 characters: at 14 'X' is refused with LicenceTypingRefusal, and at
    // 13 it is taken.
    k = IdTypingKey(IdField::DLNumber, QStringLiteral("ABCDEFGHIJKLMN"), u'X');
    EXPECT_FALSE(k.take);
    EXPECT_EQ(k.message, IdentificationMessages::LicenceTypingRefusal);
    EXPECT_TRUE(IdTypingKey(IdField::DLNumber, QStringLiteral("ABCDEFGHIJKLM"), u'X').take);

    // A non-digit in Gender is not taken: the field is cleared and a beep sounds, while '1' is
    // taken.
    k = IdTypingKey(IdField::Gender, {}, u'M');
    EXPECT_FALSE(k.take);
    EXPECT_TRUE(k.clearField);
    EXPECT_TRUE(k.beep);
    EXPECT_TRUE(IdTypingKey(IdField::Gender, {}, u'1').take);
}

TEST(IdentificationRules, CompletenessCheckOrderPutsEducationBeforeMaritalStatus) {
    IdentificationForm f = CompleteForm();
    EXPECT_EQ(FirstIncompleteIdField(f), std::nullopt);

    // With both emptied, Education is reported first. A value of 0 counts as filled.
    f.marital = -1;
    f.education = -1;
    EXPECT_EQ(FirstIncompleteIdField(f), IdField::Education);
    f.education = 0;
    EXPECT_EQ(FirstIncompleteIdField(f), IdField::Marital);

    f = CompleteForm();
    // DLNumber is checked before SSN. "N" fills the licence, which leaves the empty SSN to be
    // named.
    f.ssn.clear();
    f.dlNumber.clear();
    EXPECT_EQ(FirstIncompleteIdField(f), IdField::DLNumber);
    f.dlNumber = QStringLiteral("N");
    EXPECT_EQ(FirstIncompleteIdField(f), IdField::SSN);
    // The accept step takes an empty number, so the check names what is missing itself.
    EXPECT_EQ(IncompleteIdMessage(IdField::SSN, f), SpecOf(IdField::SSN).refusal);

    f = CompleteForm();
    // A birth date that is not a real day fails even though it is filled. The empty Age before it
    // is still named first, and "n" makes the form complete.
    f.dob = QStringLiteral("02/30/1990"); // not a date: fails although not empty
    f.age.clear();
    EXPECT_EQ(FirstIncompleteIdField(f), IdField::Age);
    f.age = QStringLiteral("N");
    EXPECT_EQ(FirstIncompleteIdField(f), IdField::Dob);
    f.dob = QStringLiteral("n");
    EXPECT_EQ(FirstIncompleteIdField(f), std::nullopt);
}

// SampleRecord(3) gives name "CLIENT 3", age 40, gender 1, education 2 and SSN 000-00-0003.
// Reserved257 is set to show it survives a write.
TEST(IdentificationRules, RecordToScreenAndRecordToDBConvertBothWays) {
    ClientRecord r = SampleRecord(3);
    r.Set(Field::Reserved257, QStringLiteral("7"));
    const IdentificationForm f = RecordToScreen(r);
    EXPECT_EQ(f.name, QStringLiteral("CLIENT 3"));
    EXPECT_EQ(f.age, QStringLiteral("40"));
    EXPECT_EQ(f.gender, 1);
    EXPECT_EQ(f.education, 2);
    EXPECT_EQ(f.ssn, QStringLiteral("000-00-0003"));
    EXPECT_FALSE(DiffersFromRecord(f, r));

    ClientRecord copy = r;
    // Writing an unchanged form back leaves the record identical, with the third argument stored
    // in NamesDeleted.
    RecordToDB(f, copy, 0);
    EXPECT_EQ(copy, r);

    IdentificationForm changed = f;
    changed.name = QStringLiteral("A NAME LONGER THAN TWENTY-FIVE");
    changed.marital = 4;
    EXPECT_TRUE(DiffersFromRecord(changed, r));
    RecordToDB(changed, copy, 1);
    // The 30-character name is cut to its first 25 characters. Reserved257 and Answers stay as
    // they were, because RecordToDB does not touch them.
    EXPECT_EQ(copy.Get(Field::Name), QStringLiteral("A NAME LONGER THAN TWENTY"));
    EXPECT_EQ(copy.Get(Field::Marital), QStringLiteral("4"));
    EXPECT_EQ(copy.Get(Field::NamesDeleted), QStringLiteral("1"));
    EXPECT_EQ(copy.Get(Field::Reserved257), QStringLiteral("7"));
    EXPECT_EQ(copy.Get(Field::Answers), r.Get(Field::Answers));
}

// Codes outside their list load as -1. DiffersFromRecord does not count that as a change, and
// RecordToDB writes the stored code back unchanged.
TEST(IdentificationRules, AStoredCodeOutsideItsListLoadsEmptyAndIsKept) {
    ClientRecord r = SampleRecord(1);
    r.Set(Field::Gender, QStringLiteral("-"));
    r.Set(Field::Marital, QStringLiteral("8"));
    const IdentificationForm f = RecordToScreen(r);
    EXPECT_EQ(f.gender, -1);
    EXPECT_EQ(f.marital, -1);
    EXPECT_FALSE(DiffersFromRecord(f, r));
    ClientRecord copy = r;
    RecordToDB(f, copy, 0);
    EXPECT_EQ(copy, r);
}

// With 2 records the new client goes to slot 3. RecordCount stays 2 and the file is untouched
// until the record is written later.
TEST(IdentificationRules, ANewClientTakesTheNextSlotInMemoryOnly) {
    IntakeStation s(2);
    const QByteArray before = ReadBytes(s.disk.ClientFile());
    s.state.EditMode = false;
    ASSERT_TRUE(StoreIdentification(s.state, s.prompts, CompleteForm(), QDate(2026, 3, 7)));
    EXPECT_EQ(s.state.CurrentClient, 3);
    EXPECT_EQ(s.state.RecordCount, 2);
    const ClientRecord& r = s.state.ClientTable[3];
    EXPECT_EQ(r.Get(Field::Answers), QString(140, QLatin1Char('0')));
    EXPECT_EQ(r.Get(Field::TestDate), QStringLiteral("03/07/2026"));
    EXPECT_EQ(r.Get(Field::NamesDeleted), QStringLiteral("0"));
    EXPECT_EQ(r.Get(Field::Reserved257), QStringLiteral("0"));
    // The name is padded to 25 characters, TestDate is the passed date as MM/dd/yyyy, and court
    // fields such as PriorDUI are still blank.
    EXPECT_EQ(r.Get(Field::Name), QStringLiteral("JANE DOE                 "));
    EXPECT_EQ(r.Get(Field::Race), QStringLiteral("5"));
    EXPECT_EQ(r.Get(Field::PriorDUI), QStringLiteral("  ")); // not filled yet
    EXPECT_EQ(ReadBytes(s.disk.ClientFile()), before);
    EXPECT_TRUE(s.prompts.asked.empty());
}

// With 51 stored records, StoreIdentification returns false for a new client and CurrentClient
// stays at 1.
TEST(IdentificationRules, ANewClientOnAFullDiskIsRefused) {
    IntakeStation s(51);
    EXPECT_FALSE(StoreIdentification(s.state, s.prompts, CompleteForm(), QDate(2026, 3, 7)));
    EXPECT_EQ(s.state.CurrentClient, 1);
}

TEST(IdentificationRules, AnEditIsWrittenOnlyWhenSomethingDiffers) {
    IntakeStation s(3);
    s.state.EditMode = true;
    s.state.CurrentClient = 2;
    const QByteArray before = ReadBytes(s.disk.ClientFile());

    // An edit with nothing changed returns true but writes nothing.
    IdentificationForm f = RecordToScreen(s.state.Current());
    ASSERT_TRUE(StoreIdentification(s.state, s.prompts, f, QDate(2026, 3, 7)));
    EXPECT_EQ(ReadBytes(s.disk.ClientFile()), before);

    f.name = QStringLiteral("CLIENT TWO");
    ASSERT_TRUE(StoreIdentification(s.state, s.prompts, f, QDate(2026, 3, 7)));
    QByteArray expected = before;
    // Changing only the name rewrites the 25 name bytes at the start of record 2 (byte 259),
    // padded with spaces.
    expected.replace(259, 25, "CLIENT TWO               ");
    EXPECT_EQ(ReadBytes(s.disk.ClientFile()), expected);
    EXPECT_EQ(s.state.CurrentClient, 2);
    EXPECT_TRUE(s.prompts.asked.empty());
}

TEST(IdentificationRules, AnEditOnAChangedDiskStaysInTheTable) {
    IntakeStation s(1);
    s.state.EditMode = true;
    // A disk serial that differs from the one accepted at start-up makes the write fail. The
    // change stays in the table, and the second prompt is titled Data Disk Not Found.
    s.state.StartDiskSerial = QStringLiteral("ZZZZZ"); // another disk was accepted at start-up
    const QByteArray before = ReadBytes(s.disk.ClientFile());
    IdentificationForm f = RecordToScreen(s.state.Current());
    f.age = QStringLiteral("55");
    ASSERT_TRUE(StoreIdentification(s.state, s.prompts, f, QDate(2026, 3, 7)));
    EXPECT_EQ(ReadBytes(s.disk.ClientFile()), before);
    EXPECT_EQ(s.state.Current().Trimmed(Field::Age), QStringLiteral("55"));
    ASSERT_EQ(s.prompts.asked.size(), 2u);
    EXPECT_EQ(s.prompts.asked[1].title, QStringLiteral("Data Disk Not Found"));
}
