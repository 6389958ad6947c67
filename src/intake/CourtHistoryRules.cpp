/*
 * Checks, normalises and stores the court history form: twelve visible fields plus one hidden
 * total, each described by a row of a static table giving its control, caption, typing limit, kind
 * and record field. The kind decides the rest: which prompt is shown, which keys CourtTypingKey
 * lets through, and how AcceptCourtItem judges a field on Enter or Tab. On Information OK,
 * StoreCourtHistory reruns each visible accept step, copies the form into the current client
 * through SaveCourtData and writes to disk only in edit mode.
 */
#include "intake/CourtHistoryRules.h"

#include "intake/IntakeDates.h"
#include "intake/IntakeRecord.h"
#include "shell/ClientFile.h"
#include "shell/ProgramState.h"

namespace CourtHistoryMessages {
const QString DataEntryErrorTitle = QStringLiteral("Data Entry Error");
const QString CountRefusal = QStringLiteral(
    "Enter a number 0 through 99, or N for not available. Press Enter to continue.");
const QString BacRefusal = QStringLiteral(
    "Enter blood alcohol level, R for Refused or N for not available. Press Enter to continue.");
const QString DateNotADate = QStringLiteral("Enter date of arrest month, day, year as mm/dd/yy or N "
                                            "for Not Available. Press Enter to continue.");
const QString DateBadDay = QStringLiteral("Enter date of arrest month, day, year as mm/dd/yyyy or N "
                                          "for Not Available. Press Enter to continue.");
const QString OkPrompt =
    QStringLiteral("If information is correct press Enter or press Tab to change an entry.");
const QString CancelPrompt = QStringLiteral("Cancel information input and return to Main Menu.");
const QString FrameCaption = QStringLiteral("In the last ten years, number of...");
const QString StaffFrameCaption = QStringLiteral("Completed by Staff Member Only");
} // namespace CourtHistoryMessages

// SpecOf indexes this table by the CourtItem value, so rows must stay in the enum's order, with
// TotalArrests last as the one hidden item.
const std::array<CourtItemSpec, kCourtItemCount>& CourtItems() {
    using K = CourtKind;
    static const std::array<CourtItemSpec, kCourtItemCount> items = {{
        {CourtItem::PriorDUI, "txtPriorDUI", QStringLiteral("1. Number of prior DUI's:"), 2, K::Count, Field::PriorDUI},
        {CourtItem::COSupervision, "txtCOSupervision", QStringLiteral("2. Court-ordered supervisions for DUI:"), 2, K::Count, Field::COSupervision},
        {CourtItem::Reckless, "txtReckless", QStringLiteral("3. Reckless driving convictions reduced from DUI:"), 2, K::Count, Field::Reckless},
        {CourtItem::SSSuspend, "txtSSSuspend", QStringLiteral("4. Prior statutory summary suspensions (not DUI):"), 2, K::Count, Field::SSSuspend},
        {CourtItem::MViolations, "txtMViolations", QStringLiteral("5. Moving violations (traffic tickets):"), 2, K::Count, Field::MViolations},
        {CourtItem::Accidents, "txtAccidents", QStringLiteral("6. At-fault accidents:"), 2, K::Count, Field::Accidents},
        {CourtItem::AlcoholArrests, "txtAlcoholArrests", QStringLiteral("7. Alcohol-related (not DUI) arrests:"), 2, K::Count, Field::AlcoholArrests},
        {CourtItem::DrugArrests, "txtDrugArrests", QStringLiteral("8. Drug-related (not DUI) arrests:"), 2, K::Count, Field::DrugArrests},
        {CourtItem::DateOfPresentArrest, "txtDateOfPresentArrest", QStringLiteral("9. Date of current or most recent DUI:"), 10, K::ArrestDate, Field::DateOfPresentArrest},
        {CourtItem::BAC, "txtBAC", QStringLiteral("10. Blood Alcohol Content level at time of current DUI arrest:"), 4, K::Bac, Field::BAC},
        {CourtItem::StPriorDUI, "txtStPriorDUI", QStringLiteral("Number of prior DUI's in the last ten years:"), 2, K::Count, Field::StPriorDUI},
        {CourtItem::StBAC, "txtStBAC", QStringLiteral("BAC level at time of arrest:"), 4, K::Bac, Field::StBAC},
        {CourtItem::TotalArrests, "txtTotalArrests", QStringLiteral("9. Total number of times arrested in your lifetime:"), 2, K::Hidden, Field::TotalArrests},
    }};
    return items;
}

const CourtItemSpec& SpecOf(CourtItem item) { return CourtItems()[size_t(item)]; }

QString CourtPrompt(CourtItem item) {
    switch (SpecOf(item).kind) {
    case CourtKind::Count:
        return QStringLiteral("Enter a number 0 through 99 or N for not available, then press Enter.");
    case CourtKind::ArrestDate:
        return QStringLiteral("Type date of arrest in the form MM/DD/YYYY or N for not available, "
                              "then press Enter.");
    case CourtKind::Bac:
        return QStringLiteral("Enter blood alcohol level, R for Refused or N for not available, "
                              "then press Enter.");
    case CourtKind::Hidden: break;
    }
    return {};
}

namespace {

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Only a text of exactly one ASCII character from letters counts, so "no" is not turned into N.
bool IsOneOf(const QString& t, const char* letters) {
    return t.size() == 1 && QByteArray(letters).contains(char(t[0].toLatin1())) && t[0].unicode() < 128;
}

// Month 1-12 and a day that month can have (February up to 29: the year is not asked).
bool MonthHasDay(int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    if (month == 2) return day <= 29;
    if (month == 4 || month == 6 || month == 9 || month == 11) return day <= 30;
    return true;
}

} // namespace

bool IsCount(const QString& text) {
    // "0" is taken here because the digit check below asks for a value above 0; a lower-case "n"
    // is not a count, AcceptCourtItem upper-cases it first.
    if (text == QLatin1String("N") || text == QLatin1String("0")) return true;
    if (text.isEmpty() || text.size() > 2) return false;
    for (QChar c : text)
        if (!IsAsciiDigit(c)) return false;
    // "00" reaches toInt as 0 and fails, while "07" gives 7 and passes.
    return text.toInt() > 0;
}

bool IsBac(const QString& text) {
    if (text == QLatin1String("N") || text == QLatin1String("R")) return true;
    // Only a plain decimal number: digits with at most one point, nothing after.
    int digits = 0, points = 0;
    for (QChar c : text) {
        if (IsAsciiDigit(c)) ++digits;
        else if (c == QLatin1Char('.')) ++points;
        else return false;
    }
    if (digits == 0 || points > 1) return false;
    const double value = text.toDouble();
    // Both bounds are strict: "0" and "1.0" fail, ".08" gives 0.08 and passes.
    return value > 0 && value < 1;
}

Acceptance AcceptCourtItem(CourtItem item, const QString& text) {
    using namespace CourtHistoryMessages;
    QString t = text.trimmed();
    switch (SpecOf(item).kind) {
    case CourtKind::Count:
        if (IsOneOf(t, "nN")) t = QStringLiteral("N");
        if (IsCount(t)) return Acceptance::Ok(t);
        // A refused count or BAC empties the field and carries the Data Entry Error title; the
        // date refusals below keep a text and have no title.
        return Acceptance::Refused({}, CountRefusal, DataEntryErrorTitle);
    case CourtKind::Bac:
        if (IsOneOf(t, "nNrR")) t = t.toUpper();
        if (IsBac(t)) return Acceptance::Ok(t);
        return Acceptance::Refused({}, BacRefusal, DataEntryErrorTitle);
    case CourtKind::ArrestDate: {
        if (t.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
            return Acceptance::Ok(QStringLiteral("N"));
        // This refusal keeps the text exactly as typed, untrimmed.
        if (!HasUsDateShape(t)) return Acceptance::Refused(text, DateNotADate);
        // Slashes and two-digit month and day, so the record holds mm/dd/yyyy.
        t.replace(QLatin1Char('-'), QLatin1Char('/')).replace(QLatin1Char('.'), QLatin1Char('/'));
        // Run in this order on the text: "3/5/2009" becomes "03/5/2009", then t[4] is '/' so a 0
        // goes in at index 3, giving "03/05/2009"; month 3 and day 5 are then read from indexes 0
        // and 3.
        if (t.size() > 1 && t[1] == QLatin1Char('/')) t.prepend(QLatin1Char('0'));
        if (t.size() > 4 && t[4] == QLatin1Char('/')) t.insert(3, QLatin1Char('0'));
        const int month = t.mid(0, 2).toInt();
        const int day = t.mid(3, 2).toInt();
        if (MonthHasDay(month, day)) return Acceptance::Ok(t);
        // A well-shaped date with an impossible day, such as "04/31/2009", is refused with the
        // padded text kept.
        return Acceptance::Refused(t, DateBadDay);
    }
    case CourtKind::Hidden: break;
    }
    // Only the hidden item reaches this, and its text passes unchanged and untrimmed.
    return Acceptance::Ok(text);
}

KeyOutcome CourtTypingKey(CourtItem item, const QString& text, int selected, QChar key) {
    const bool backspace = key.unicode() == kBackspace;
    switch (SpecOf(item).kind) {
    case CourtKind::Count:
        if (!backspace && (IsAsciiDigit(key) || key == QLatin1Char('N') || key == QLatin1Char('n')))
            return KeyOutcome::Take();
        // Every other key, Backspace included, is discarded with a beep and empties the whole
        // field.
        return {false, true, std::nullopt, true, {}};
    case CourtKind::ArrestDate: {
        // Any key is taken while at least ten characters are selected.
        if (selected >= 10) return KeyOutcome::Take();
        static const QString taken = QStringLiteral("0123456789Nn/-.'#$%");
        // Otherwise a listed character is taken only while the text holds at most nine characters;
        // anything else is discarded with a beep but the text is kept.
        if (backspace || (text.size() <= 9 && taken.contains(key))) return KeyOutcome::Take();
        return {false, false, std::nullopt, true, {}};
    }
    // BAC and the hidden item take every key here.
    default: return KeyOutcome::Take();
    }
}

std::optional<CourtItem> FirstFailingCourtItem(const CourtForm& form) {
    for (int i = 0; i < kVisibleCourtItems; ++i) {
        const auto item = CourtItem(i);
        const QString& text = form[size_t(i)];
        if (item == CourtItem::StBAC) {
            // Staff may leave it empty; what SaveCourtData reads as N or R passes too.
            const QString t = text.trimmed();
            // For example "none" is read as "N" and passes, while "abc" is left as it is and
            // fails.
            if (!t.isEmpty() && !AcceptCourtItem(item, NormalizeBac(t)).accepted) return item;
            continue;
        }
        // Every other visible field runs its full accept step, so an empty count or first BAC
        // fails.
        if (!AcceptCourtItem(item, text).accepted) return item;
    }
    return std::nullopt;
}

QString NormalizeBac(const QString& text) {
    // N is tested first, so a text with both letters gives "N"; "Refused" has no N and gives "R".
    if (text.contains(QLatin1Char('N'), Qt::CaseInsensitive)) return QStringLiteral("N");
    if (text.contains(QLatin1Char('R'), Qt::CaseInsensitive)) return QStringLiteral("R");
    return text;
}

CourtForm GetCourtData(const ClientRecord& record) {
    CourtForm form;
    // All thirteen items are read, the hidden one included.
    for (const auto& spec : CourtItems()) At(form, spec.item) = record.Trimmed(spec.field);
    return form;
}

void SaveCourtData(const CourtForm& form, ClientRecord& record) {
    for (const auto& spec : CourtItems()) {
        QString value = At(form, spec.item);
        // Only the BAC items are normalised; counts and the date are stored as the form holds
        // them.
        if (spec.kind == CourtKind::Bac) value = NormalizeBac(value);
        if (spec.kind == CourtKind::Hidden) value = QStringLiteral("0");
        record.Set(spec.field, value);
    }
}

void StoreCourtHistory(ProgramState& state, PromptService& prompts, const CourtForm& typed) {
    // What the accept steps would have made of each text ("n" as "N", 3/5/2009 as 03/05/2009),
    // also for a field the user left without Enter or Tab.
    CourtForm form = typed;
    // Only the twelve visible items are run; a refused text stays as typed, and the hidden item is
    // set to "0" by SaveCourtData anyway.
    for (int i = 0; i < kVisibleCourtItems; ++i)
        if (const Acceptance a = AcceptCourtItem(CourtItem(i), form[size_t(i)]); a.accepted)
            form[size_t(i)] = a.text;
    SaveCourtData(form, state.Current());
    // Outside edit mode the data only goes into state.Current() and is not written here.
    if (state.EditMode) WriteCurrentClient(state, prompts);
}

void CancelCourtHistory(ProgramState& state) {
    if (state.EditMode) return;
    DropUnwrittenClient(state);
}
