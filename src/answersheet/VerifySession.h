#pragma once
#include "shell/ClientRecord.h"

#include <QString>
#include <array>
#include <vector>

struct ProgramState;
class PromptService;

// The second typing of a paper answer sheet. The operator types the answer of every item in
// turn; the typing is compared with the stored answers, and the items that differ are asked
// again, once, in ascending order. The second typing with its corrections becomes the
// client's answers. Pure logic: the verification window shows it and feeds it the keys.
class VerifySession {
public:
    static constexpr int ItemCount = ClientRecord::ItemCount;

    enum class Result {
        Refused,           // beep: not a digit, or a digit the item does not allow
        Next,              // stored; the next item of the list is asked
        CorrectionsNeeded, // end of the first pass with differences: the correction pass begins
        Verified,          // end of the first pass, nothing differs
        Corrected          // end of the correction pass
    };

    // `storedAnswers` is the Answers field as it is in the record. Its trailing blanks are
    // dropped, so every item beyond its end counts as different; a blank inside it is
    // compared where it stands.
    VerifySession(const QString& storedAnswers, const std::array<int, 4>& sectionEnd);

    Result Type(QChar typed);
    // Back to the previous item of the list; false (beep) on the first.
    bool Backspace();

    bool Correcting() const { return correcting_; }
    bool Finished() const { return finished_; }
    const std::vector<int>& Items() const { return items_; }
    int ListLength() const { return int(items_.size()); }
    int Position() const { return position_; } // 1-based into Items()
    int CurrentItem() const;                   // 0 once finished
    int PreviousItem() const;                  // 0 on the first position: no previous frame
    QChar TypedAnswer(int item) const { return typed_.at(item - 1); }
    QString Typed() const { return typed_; }
    const QString& Stored() const { return stored_; }
    // Highest code allowed for an item: 2 in the first section, 4 after it.
    int HighestCode(int item) const;
    // Items whose typed answer differs from the stored one, ascending.
    std::vector<int> Differences() const;

private:
    std::array<int, 4> sectionEnd_;
    QString stored_;
    QString typed_;
    std::vector<int> items_;
    int position_ = 1;
    bool correcting_ = false;
    bool finished_ = false;
};

namespace VerifyMessages {
extern const QString CorrectionsTitle;
extern const QString CorrectionsText;
extern const QString NoCorrectionsTitle;
extern const QString NoCorrectionsText;
extern const QString CompleteTitle;
extern const QString CompleteText;
} // namespace VerifyMessages

// What the end of a pass does to the record: after Verified the message, then the unchanged
// record is written; after Corrected the typed answers go into Answers, the message, then the
// write. Both write only when VerifyDataDisk returns true. Returns true when written.
bool FinishVerification(ProgramState& state, PromptService& prompts, const VerifySession& session);
