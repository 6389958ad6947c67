/*
 * Drives the client identification form: five free-text fields and four pick lists, each described
 * by a row of a static table with its control, caption, typing limit, prompt and refusal text.
 * IdentificationForm holds the texts and list positions; RecordToScreen fills it from a client
 * record and RecordToDB writes it back, both through the same two field-to-record mappings.
 * AcceptIdText and AcceptListPosition judge one field on Enter or Tab, IdTypingKey filters keys,
 * and FirstIncompleteIdField with IncompleteIdMessage report the first gap in the whole form.
 * StoreIdentification normalises the texts once more and either starts a new client or writes a
 * changed edit to disk.
 */
#include "intake/IdentificationRules.h"

#include "intake/IntakeDates.h"
#include "intake/IntakeRecord.h"
#include "shell/ClientFile.h"
#include "shell/ProgramState.h"

namespace IdentificationMessages {
const QString OkPrompt =
    QStringLiteral("If information is correct press Enter or press Tab to change an entry.");
const QString OkPromptNameDeleted = QStringLiteral(
    "Client name has been deleted. Editing is not permitted. Press Enter to continue.");
const QString CancelPrompt = QStringLiteral("Cancel information input and return to Main Menu.");
const QString NameDeletedTitle = QStringLiteral("Name Deleted");
const QString NameDeletedText = QStringLiteral("This client's name has been deleted.\r"
                                               "Editing this information is no longer permitted.");
const QString SsnTypingRefusal = QStringLiteral(
    "Enter Social Security Number like this: 000-00-0000. Press Enter to continue.");
const QString LicenceTypingRefusal =
    QStringLiteral("Enter drivers license. Press Enter to continue.");
const QString DiskFullTitle = QStringLiteral("Data Disk Full");
const QString DiskFullText = QStringLiteral("This data disk already holds 51 clients.\r"
                                            "Use a new data disk to add another client.");
} // namespace IdentificationMessages

// SpecOf indexes this table by the IdField value, so rows must follow the enum's order; list
// fields carry a limit of 0, which IdTypingKey never reads for them.
const std::array<IdFieldSpec, kIdFieldCount>& IdFields() {
    static const std::array<IdFieldSpec, kIdFieldCount> fields = {{
        {IdField::Name, "txtName", QStringLiteral("Client Name:"), 25,
         QStringLiteral("Type client's name (up to 25 characters) or N for not available, then press Enter."),
         QStringLiteral("Enter client's name. Press Enter to continue.")},
        {IdField::Age, "txtAge", QStringLiteral("Age:"), 2,
         QStringLiteral("Type age in years or N for not available, then press Enter."),
         QStringLiteral("Enter age of client in number of years. Press Enter to continue.")},
        {IdField::Dob, "txtDob", QStringLiteral("Date of Birth:"), 10,
         QStringLiteral("Type Date of Birth (mm/dd/yyyy) or N for not available, then press Enter."),
         QStringLiteral("Enter Date of Birth (mm/dd/yyy) or N for not available. Press Enter to continue.")},
        {IdField::Gender, "cmbGender", QStringLiteral("Gender:"), 0,
         QStringLiteral("Use up or down arrow keys to select gender or N/A for not available, then press Enter."),
         QStringLiteral("Press down arrow to select gender or N for not available. Press Enter to continue.")},
        {IdField::Race, "cmbRace", QStringLiteral("Ethnicity/Race:"), 0,
         QStringLiteral("Use up or down arrow keys to select ethnicity/race or N/A for not available, then press Enter."),
         QStringLiteral("Press down arrow to select ethnicity. Press Enter to continue.")},
        {IdField::Marital, "cmbMarital", QStringLiteral("Marital Status:"), 0,
         QStringLiteral("Use up or down arrow keys to select marital status or N/A for not available, then press Enter."),
         QStringLiteral("Press down arrow key to select marital status. Press Enter to continue.")},
        {IdField::Education, "cmbEducation", QStringLiteral("Education:"), 0,
         QStringLiteral("Use up or down arrow keys to select education level or N/A for not available, then press Enter."),
         QStringLiteral("Press down arrow to select education level. Press Enter to continue.")},
        {IdField::SSN, "txtSSN", QStringLiteral("Social Security #:"), 11,
         QStringLiteral("Type Social Security Number or N for not available, then press Enter."),
         QStringLiteral("Enter Social Security Number. Press Enter to continue.")},
        {IdField::DLNumber, "txtDLNumber", QStringLiteral("Drivers License #:"), 14,
         QStringLiteral("Type drivers license number (up to 14 characters) or N for not available, then press Enter."),
         QStringLiteral("Enter drivers license number. Press Enter to continue.")},
    }};
    return fields;
}

const IdFieldSpec& SpecOf(IdField field) { return IdFields()[size_t(field)]; }

bool IsListField(IdField field) {
    return field == IdField::Gender || field == IdField::Race || field == IdField::Marital ||
           field == IdField::Education;
}

CodeList ListOf(IdField field) {
    switch (field) {
    case IdField::Race: return CodeList::Race;
    case IdField::Marital: return CodeList::Marital;
    case IdField::Education: return CodeList::Education;
    // Any field that is not a list maps to the gender list as well; callers in this file pass only
    // list fields.
    default: return CodeList::Gender;
    }
}

// Only the five text fields have a text; a list field gives an empty string, and SetText ignores
// it.
QString IdentificationForm::Text(IdField field) const {
    switch (field) {
    case IdField::Name: return name;
    case IdField::Age: return age;
    case IdField::Dob: return dob;
    case IdField::SSN: return ssn;
    case IdField::DLNumber: return dlNumber;
    default: return {};
    }
}

void IdentificationForm::SetText(IdField field, const QString& text) {
    switch (field) {
    case IdField::Name: name = text; break;
    case IdField::Age: age = text; break;
    case IdField::Dob: dob = text; break;
    case IdField::SSN: ssn = text; break;
    case IdField::DLNumber: dlNumber = text; break;
    default: break;
    }
}

// Only the four list fields have a position; the others give -1, the same value that means no
// entry chosen.
int IdentificationForm::Position(IdField field) const {
    switch (field) {
    case IdField::Gender: return gender;
    case IdField::Race: return race;
    case IdField::Marital: return marital;
    case IdField::Education: return education;
    default: return -1;
    }
}

void IdentificationForm::SetPosition(IdField field, int position) {
    switch (field) {
    case IdField::Gender: gender = position; break;
    case IdField::Race: race = position; break;
    case IdField::Marital: marital = position; break;
    case IdField::Education: education = position; break;
    default: break;
    }
}

namespace {

// So "no", "n/a" and "None" all count as not available.
bool StartsWithN(const QString& t) {
    return !t.isEmpty() && (t[0] == QLatin1Char('N') || t[0] == QLatin1Char('n'));
}

// The value of the leading decimal digits of a text, 0 when there are none.
int LeadingNumber(const QString& t) {
    int value = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        value = value * 10 + (c.unicode() - '0');
        // Stops once past 1000 so a long run of digits cannot overflow: "25 years" gives 25,
        // "99999999" stops at 9999, "abc" gives 0.
        if (value > 1000) break;
    }
    return value;
}

Acceptance RefuseUnstorable(const QString& text) {
    const QString message = UnstorableTextMessage(text);
    if (message.isEmpty()) return Acceptance::Ok(text);
    return Acceptance::Refused(text, message);
}

} // namespace

Acceptance AcceptIdText(IdField field, const QString& text) {
    const QString& refusal = SpecOf(field).refusal;
    const QString t = text.trimmed();
    switch (field) {
    case IdField::Name:
        // A name of blanks only would list as an empty line on the main menu.
        if (t.isEmpty()) return Acceptance::Refused(text, refusal);
        // The untrimmed text is passed on, so leading or trailing blanks stay in an accepted name.
        return RefuseUnstorable(text);
    case IdField::Age:
        if (StartsWithN(t)) return Acceptance::Ok(QStringLiteral("N"));
        // Only 11 to 99 pass, read from the leading digits: "25 yrs" is accepted and kept as "25
        // yrs", while "10", "100" and "abc" are refused.
        if (const int age = LeadingNumber(t); age > 10 && age < 100) return Acceptance::Ok(t);
        // Refused age, date, SSN and licence texts empty the field, unlike a refused name.
        return Acceptance::Refused({}, refusal);
    case IdField::Dob:
        if (StartsWithN(t)) return Acceptance::Ok(QStringLiteral("N"));
        // An accepted date is kept as typed, without padding to mm/dd/yyyy.
        if (ParseUsDate(t)) return Acceptance::Ok(t);
        return Acceptance::Refused({}, refusal);
    case IdField::SSN:
        if (StartsWithN(t)) return Acceptance::Ok(QStringLiteral("N"));
        if (t.size() > 11) return Acceptance::Refused({}, refusal);
        // The length check lets an empty SSN through; FirstIncompleteIdField refuses a blank one
        // separately.
        return RefuseUnstorable(t);
    case IdField::DLNumber:
        // Unlike the fields above, only a lone N in either case means not available, so a licence
        // number that starts with N is kept.
        if (t.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
            return Acceptance::Ok(QStringLiteral("N"));
        if (t.isEmpty()) return Acceptance::Refused({}, refusal);
        return RefuseUnstorable(t);
    default:
        // List fields are judged by AcceptListPosition instead; their text passes unchanged here.
        return Acceptance::Ok(text);
    }
}

Acceptance AcceptListPosition(IdField field, int position) {
    // A text that matches no entry has no digit to store: it is refused like an empty one.
    if (position < 0) return Acceptance::Refused({}, SpecOf(field).refusal);
    // An accepted position shows the entry's full text: position 2 of the marital list gives
    // "Married".
    return Acceptance::Ok(CodeListEntries(ListOf(field)).at(position));
}

KeyOutcome IdTypingKey(IdField field, const QString& text, QChar key) {
    if (IsListField(field)) {
        if (CodeListKeyAllowed(ListOf(field), key)) return KeyOutcome::Take();
        // Any key outside the list's digits, N and n is discarded with a beep and empties the
        // field, Backspace included.
        return {false, true, std::nullopt, true, {}};
    }
    const bool ssn = field == IdField::SSN;
    if (!ssn && field != IdField::DLNumber) return KeyOutcome::Take();
    const int limit = SpecOf(field).limit;
    // SSN and licence fields take any key while shorter than their limits of 11 and 14.
    if (key.unicode() == kBackspace || text.size() < limit) return KeyOutcome::Take();
    // Full: refused even when the text is selected; Backspace makes room.
    return {false, false, limit, true,
            ssn ? IdentificationMessages::SsnTypingRefusal
                : IdentificationMessages::LicenceTypingRefusal};
}

std::optional<IdField> FirstIncompleteIdField(const IdentificationForm& form) {
    // Not the table order: education is checked before marital status and the licence before the
    // SSN.
    static const IdField order[] = {IdField::Name,      IdField::Age,     IdField::Dob,
                                    IdField::Gender,    IdField::Race,    IdField::Education,
                                    IdField::Marital,   IdField::DLNumber, IdField::SSN};
    for (IdField f : order) {
        if (IsListField(f)) {
            if (form.Position(f) < 0) return f;
            continue;
        }
        const QString text = form.Text(f);
        // Blank text is caught here even where the accept step would let it pass.
        if (text.trimmed().isEmpty() || !AcceptIdText(f, text).accepted) return f;
    }
    return std::nullopt;
}

QString IncompleteIdMessage(IdField field, const IdentificationForm& form) {
    const Acceptance a = IsListField(field) ? AcceptListPosition(field, form.Position(field))
                                            : AcceptIdText(field, form.Text(field));
    // When the accept step passes, as for a blank text it lets through, the field's own refusal
    // text is shown; otherwise the step's message, such as the unstorable-character one.
    return a.accepted ? SpecOf(field).refusal : a.message;
}

namespace {
// The same two mappings drive RecordToScreen, RecordToDB and DiffersFromRecord, so an entry added
// here is handled in all three.
constexpr std::pair<IdField, Field> kTextFields[] = {
    {IdField::Name, Field::Name}, {IdField::Age, Field::Age},     {IdField::Dob, Field::DOB},
    {IdField::SSN, Field::SSN},   {IdField::DLNumber, Field::DLNumber}};
constexpr std::pair<IdField, Field> kListFields[] = {{IdField::Gender, Field::Gender},
                                                     {IdField::Race, Field::Race},
                                                     {IdField::Marital, Field::Marital},
                                                     {IdField::Education, Field::Education}};
} // namespace

IdentificationForm RecordToScreen(const ClientRecord& record) {
    IdentificationForm form;
    for (auto [f, rf] : kTextFields) form.SetText(f, record.Trimmed(rf));
    for (auto [f, rf] : kListFields)
        form.SetPosition(f, CodeListPositionFromRecord(ListOf(f), record.Get(rf)));
    return form;
}

void RecordToDB(const IdentificationForm& form, ClientRecord& record, int namesDeleted) {
    for (auto [f, rf] : kTextFields) record.Set(rf, form.Text(f));
    for (auto [f, rf] : kListFields)
        if (form.Position(f) >= 0) record.Set(rf, QString::number(form.Position(f)));
    record.Set(Field::NamesDeleted, QString::number(namesDeleted));
}

bool DiffersFromRecord(const IdentificationForm& form, const ClientRecord& record) {
    // Compared against the record as RecordToScreen reads it, so trailing blanks in the record are
    // ignored and a stored "-" equals an unchosen list.
    const IdentificationForm stored = RecordToScreen(record);
    for (auto [f, rf] : kTextFields)
        if (form.Text(f) != stored.Text(f)) return true;
    for (auto [f, rf] : kListFields)
        if (form.Position(f) != stored.Position(f)) return true;
    return false;
}

bool BeginNewClient(ProgramState& state, const QDate& today) {
    // A full disk refuses the new client before anything is changed.
    if (state.RecordCount >= ProgramState::MaxClients) return false;
    // Takes the slot after the last stored client; RecordCount itself is not raised here.
    state.CurrentClient = int16_t(state.RecordCount + 1);
    ClientRecord& r = state.Current();
    r.Clear(); // nothing left over from an intake that stopped half way
    // Every answer starts as '0', one character per item.
    r.Set(Field::Answers, QString(ClientRecord::ItemCount, QLatin1Char('0')));
    r.Set(Field::NamesDeleted, QStringLiteral("0"));
    r.Set(Field::Reserved257, QStringLiteral("0"));
    r.Set(Field::TestDate, RecordDate(today));
    return true;
}

bool StoreIdentification(ProgramState& state, PromptService& prompts,
                         const IdentificationForm& typed, const QDate& today) {
    // What the accept steps would have made of each text ("n" as "N"), also for a field the
    // user left without Enter or Tab.
    IdentificationForm form = typed;
    // Only the five texts are normalised, not the list positions, and a refused text stays as
    // typed.
    for (auto [f, rf] : kTextFields)
        if (const Acceptance a = AcceptIdText(f, form.Text(f)); a.accepted) form.SetText(f, a.text);
    if (!state.EditMode) {
        // For a new client the slot is prepared only now, when the form is stored; false means the
        // disk is full and nothing was changed.
        if (!BeginNewClient(state, today)) return false;
        state.CurrentNamesDeleted = 0;
        // The new client starts with no deleted names and is not written to disk by this function.
        RecordToDB(form, state.Current(), 0);
        return true;
    }
    // An unchanged edit returns true without writing.
    if (!DiffersFromRecord(form, state.Current())) return true;
    // The names-deleted count of the client being edited is kept.
    RecordToDB(form, state.Current(), state.CurrentNamesDeleted);
    WriteCurrentClient(state, prompts);
    return true;
}
