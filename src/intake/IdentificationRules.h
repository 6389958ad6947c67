#pragma once
#include "intake/CodeLists.h"
#include "intake/FieldRule.h"
#include "shell/ClientRecord.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

struct ProgramState;
class PromptService;

// The nine fields of the client identification form, in screen, tab and Enter order.
enum class IdField { Name, Age, Dob, Gender, Race, Marital, Education, SSN, DLNumber };
inline constexpr int kIdFieldCount = 9;

struct IdFieldSpec {
    IdField field;
    const char* control;     // object name of the control
    QString caption;         // its lblInfo caption
    int limit;               // characters while typing (0: a list)
    QString prompt;          // prompt line while focused
    QString refusal;         // message when refused at Enter
};
const std::array<IdFieldSpec, kIdFieldCount>& IdFields();
const IdFieldSpec& SpecOf(IdField field);
bool IsListField(IdField field);
CodeList ListOf(IdField field); // for the four list fields

// What the form holds: the five texts as shown, and the position chosen in each list
// (-1 when the list text matches no entry).
struct IdentificationForm {
    QString name, age, dob;
    int gender = -1, race = -1, marital = -1, education = -1;
    QString ssn, dlNumber;

    QString Text(IdField field) const;      // the text of a text field
    void SetText(IdField field, const QString& text);
    int Position(IdField field) const;      // the position of a list field
    void SetPosition(IdField field, int position);
};

// The accept step of a text field (Enter or Tab). List fields are accepted by position with
// AcceptListPosition.
Acceptance AcceptIdText(IdField field, const QString& text);
Acceptance AcceptListPosition(IdField field, int position);

// What a typed key does: the Social Security and licence fields refuse a key once full
// (Backspace still works), a list refuses keys outside its set. Other fields take every key
// up to their limit.
KeyOutcome IdTypingKey(IdField field, const QString& text, QChar key);

// "Information OK": the first field that is not complete, in the check's own order (name, age,
// date of birth, gender, race, education, marital status, licence, Social Security number).
// That field's accept step then runs and it gets the focus.
std::optional<IdField> FirstIncompleteIdField(const IdentificationForm& form);
// The message for that field when its accept step alone would not explain the stop (an empty
// Social Security number passes its accept step but not the check).
QString IncompleteIdMessage(IdField field, const IdentificationForm& form);

// The form filled from a record: texts trimmed, lists from their digits (a digit outside the
// list, a blank or a "-" loads as no selection).
IdentificationForm RecordToScreen(const ClientRecord& record);
// Copies the form into the record: texts cut to their widths, each chosen list position as its
// digit (an unchosen list keeps what the record held), and the names-deleted flag.
void RecordToDB(const IdentificationForm& form, ClientRecord& record, int namesDeleted);
// Whether the form differs from the record as RecordToScreen would show it.
bool DiffersFromRecord(const IdentificationForm& form, const ClientRecord& record);

// A new client takes the slot after the last record: blank, with 140 unanswered items, names
// readable, and today's test date. Returns false (nothing changed) when the table is full.
bool BeginNewClient(ProgramState& state, const QDate& today);

// "Information OK" after a passed check. A new client (or scan review) gets a new slot and the
// form; an edit is copied and written at once, but only when something differs. False only
// when a new client finds the table full (nothing changed then).
bool StoreIdentification(ProgramState& state, PromptService& prompts,
                         const IdentificationForm& form, const QDate& today);

namespace IdentificationMessages {
extern const QString OkPrompt;
extern const QString OkPromptNameDeleted;
extern const QString CancelPrompt;
extern const QString NameDeletedTitle;
extern const QString NameDeletedText;
extern const QString SsnTypingRefusal;
extern const QString LicenceTypingRefusal;
extern const QString DiskFullTitle;
extern const QString DiskFullText;
} // namespace IdentificationMessages
