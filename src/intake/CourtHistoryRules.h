#pragma once
#include "intake/FieldRule.h"
#include "shell/ClientRecord.h"

#include <QString>
#include <array>
#include <optional>

struct ProgramState;
class PromptService;

// The fields of the court history form: the twelve visible ones in tab order, then the hidden
// total arrests.
enum class CourtItem {
    PriorDUI, COSupervision, Reckless, SSSuspend, MViolations, Accidents, AlcoholArrests,
    DrugArrests, DateOfPresentArrest, BAC, StPriorDUI, StBAC, TotalArrests
};
inline constexpr int kCourtItemCount = 13;
inline constexpr int kVisibleCourtItems = 12;

enum class CourtKind { Count, ArrestDate, Bac, Hidden };

struct CourtItemSpec {
    CourtItem item;
    const char* control; // object name of the text box
    QString caption;
    int limit;           // characters while typing
    CourtKind kind;
    Field field;         // where the record keeps it
};
const std::array<CourtItemSpec, kCourtItemCount>& CourtItems();
const CourtItemSpec& SpecOf(CourtItem item);
QString CourtPrompt(CourtItem item);

// The texts of the thirteen fields, indexed by CourtItem.
using CourtForm = std::array<QString, kCourtItemCount>;
inline QString& At(CourtForm& form, CourtItem item) { return form[size_t(item)]; }
inline const QString& At(const CourtForm& form, CourtItem item) { return form[size_t(item)]; }

// A count is "N", "0", or 1 to 99 in one or two digits ("01" and "7" are counts, "00" is not).
bool IsCount(const QString& text);
// A BAC is "N", "R", or a decimal number above 0 and below 1 (".08", "0.15").
bool IsBac(const QString& text);

// The accept step of a field (Enter or Tab).
Acceptance AcceptCourtItem(CourtItem item, const QString& text);

// What a typed key (or Backspace) does. `selected` is the length of the selected text.
KeyOutcome CourtTypingKey(CourtItem item, const QString& text, int selected, QChar key);

// "Information OK": the first field that fails, in the order counts 1-8, arrest date, BAC,
// staff count, then the staff BAC when it holds something that is not a BAC even after
// SaveCourtData's N/R reading (an empty staff BAC passes).
std::optional<CourtItem> FirstFailingCourtItem(const CourtForm& form);

// A BAC as stored: a text with an N anywhere (any case) is "N", else one with an R is "R".
QString NormalizeBac(const QString& text);

// The form filled from a record, each text trimmed.
CourtForm GetCourtData(const ClientRecord& record);
// Copies the form into the record with both BACs normalised. The hidden total arrests is
// always stored as "0".
void SaveCourtData(const CourtForm& form, ClientRecord& record);

// "Information OK" after a passed check: into the current client, and in edit mode onto the
// disk at once.
void StoreCourtHistory(ProgramState& state, PromptService& prompts, const CourtForm& form);
// "Cancel Input": a new client's slot is blanked again; an edit changes nothing.
void CancelCourtHistory(ProgramState& state);

namespace CourtHistoryMessages {
extern const QString DataEntryErrorTitle;
extern const QString CountRefusal;
extern const QString BacRefusal;
extern const QString DateNotADate;   // not a date at all
extern const QString DateBadDay;     // a month without that day
extern const QString OkPrompt;
extern const QString CancelPrompt;
extern const QString FrameCaption;
extern const QString StaffFrameCaption;
} // namespace CourtHistoryMessages
