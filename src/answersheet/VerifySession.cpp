/*
 * Runs the second typing of an answer sheet as a small state machine. The constructor fills the
 * item list with 1..ItemCount, and Type stores each accepted digit and steps position_ through
 * items_. At the end of the first pass, Differences replaces items_ with the differing items for a
 * single correction pass. Backspace only moves position_ back, so an answer already typed stays
 * until it is typed over. FinishVerification reads a finished session, copies the typed answers
 * into the record only if a correction pass ran, then calls VerifyDataDisk and the client write.
 */
#include "answersheet/VerifySession.h"

#include "answersheet/AnswerSheetSteps.h"
#include "shell/ClientFile.h"
#include "shell/PromptService.h"

namespace VerifyMessages {
const QString CorrectionsTitle = QStringLiteral("Data Corrections");
const QString CorrectionsText =
    QStringLiteral("Data Correction needed. Please correct the following questions.");
const QString NoCorrectionsTitle = QStringLiteral("Data Verification.");
const QString NoCorrectionsText =
    QStringLiteral("Data Verification complete. No corrections needed.");
const QString CompleteTitle = QStringLiteral("Data Verification");
const QString CompleteText = QStringLiteral("Data Verification complete.");
} // namespace VerifyMessages

namespace {
// Drops only trailing whitespace, so a blank inside keeps its index; e.g. "12 3  " becomes "12 3"
// of length 4, and items 5 onward then count as different.
QString WithoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}
} // namespace

VerifySession::VerifySession(const QString& storedAnswers, const std::array<int, 4>& sectionEnd)
    : sectionEnd_(sectionEnd), stored_(WithoutTrailingBlanks(storedAnswers)),
      typed_(ItemCount, QLatin1Char('0')) {
    items_.reserve(ItemCount);
    for (int n = 1; n <= ItemCount; ++n)
        items_.push_back(n);
}

int VerifySession::CurrentItem() const {
    // position_ is 1-based, so the current item is items_[position_-1]; once finished, position_
    // can be past the end, hence the 0.
    return finished_ ? 0 : items_.at(size_t(position_ - 1));
}

int VerifySession::PreviousItem() const {
    return finished_ || position_ < 2 ? 0 : items_.at(size_t(position_ - 2));
}

int VerifySession::HighestCode(int item) const {
    return item <= sectionEnd_[1] ? 2 : 4;
}

std::vector<int> VerifySession::Differences() const {
    std::vector<int> differing;
    for (int n = 1; n <= ItemCount; ++n)
        if (n > stored_.size() || stored_[n - 1] != typed_[n - 1]) differing.push_back(n);
    return differing;
}

VerifySession::Result VerifySession::Type(QChar typed) {
    if (finished_) return Result::Refused;
    const int item = CurrentItem();
    const char16_t c = typed.unicode();
    // Only '0' up to '0'+HighestCode is accepted; e.g. for an item with highest code 2, '3' is
    // refused and nothing changes, position included.
    if (c < u'0' || c > char16_t(u'0' + HighestCode(item))) return Result::Refused;
    typed_[item - 1] = typed;
    // Incremented first, so the pass ends only when the item just typed was the last of the list.
    if (++position_ <= ListLength()) return Result::Next;
    // The correction pass ends without another comparison, so a corrected answer that still
    // differs from the stored one is kept as typed.
    if (correcting_) {
        finished_ = true;
        return Result::Corrected;
    }
    std::vector<int> differing = Differences();
    if (differing.empty()) {
        finished_ = true;
        return Result::Verified;
    }
    // The correction list is the differing items in ascending order, with position_ back at 1;
    // correcting_ keeps this to a single correction pass.
    items_ = std::move(differing);
    position_ = 1;
    correcting_ = true;
    return Result::CorrectionsNeeded;
}

bool VerifySession::Backspace() {
    // Refused on the first position and after finishing; the answer at the left position is not
    // cleared.
    if (finished_ || position_ < 2) return false;
    --position_;
    return true;
}

bool FinishVerification(ProgramState& state, PromptService& prompts, const VerifySession& session) {
    using namespace VerifyMessages;
    using I = PromptService::Icon;
    if (!session.Finished()) return false;
    if (session.Correcting()) {
        state.Current().Set(Field::Answers, session.Typed());
        prompts.Show(CompleteTitle, CompleteText, I::Information);
    } else {
        prompts.Show(NoCorrectionsTitle, NoCorrectionsText, I::Information);
    }
    // When VerifyDataDisk returns false, nothing is written, but corrected answers already set
    // stay in state.Current().
    if (!VerifyDataDisk(state, prompts)) return false;
    return AnswerSheetSteps::PutCurrentClient(state, prompts) ==
           AnswerSheetSteps::WriteOutcome::Written;
}
