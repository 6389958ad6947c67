/*
 * Drives the on-screen test as a state machine over the rows of items_. Load, then Activate or
 * Resume, set up the first screen. After that, the window's key and focus reports move position_
 * through the rows. GetNextQuestion either shows the next item, opens a section's instructions or
 * ends the test through Complete. Answers sit in answers_, indexed by item id. SaveProgress writes
 * them, together with the current client record, to the progress file after each step, but only
 * when a progress path was set. Each key and focus handler returns at once when outcome_ is no
 * longer Running.
 */
#include "administration/Presentation.h"

#include "administration/PresentationTexts.h"
#include "shell/ClientFile.h"
#include "shell/PlatformError.h"

namespace T = PresentationTexts;

// spanish_ is decided here once from the language name, so the caption and every text follow it
// for the whole test.
Presentation::Presentation(ProgramState& state, PromptService& prompts, PresentationView& view,
                           Recordings& recordings, std::vector<BankItem> items, const QString& language)
    : state_(state), prompts_(prompts), view_(view), recordings_(recordings), items_(std::move(items)),
      language_(language), spanish_(T::IsSpanish(language)) {}

void Presentation::SetProgressPath(const QString& path) {
    // The old writer is dropped first, so an empty path leaves none, and SaveProgress and
    // FlushProgress then do nothing.
    progress_.reset();
    if (!path.isEmpty()) progress_ = std::make_unique<ProgressWriter>(path);
}

void Presentation::FlushProgress() {
    if (progress_) progress_->Flush();
}

void Presentation::Load() {
    // With firstItem_ set, GetNextQuestion takes row 0 instead of advancing. instructionsShown_
    // keeps answers and going back blocked until the instructions are dismissed.
    firstItem_ = true;
    GetNextQuestion();
    answers_.fill(0);
    goingBack_ = false;
    instructionsShown_ = true;
}

void Presentation::Activate() {
    // The caption is only replaced for Spanish; in English the window keeps its own caption.
    if (spanish_) view_.SetCaption(T::WindowCaption(true));
    recordings_.PrepareAudio();
    // This flag makes the first InstructionsDismissed chain on to the section 1 instructions
    // instead of the question.
    generalInstructionsShown_ = true;
    TestInstructions(0);
    recordings_.PlayRecording(Recordings::InstructionName(0));
    // The first save holds the item id that Load put on screen and no answers.
    SaveProgress();
}

void Presentation::Resume(const TestProgress& progress) {
    bool anyAnswer = false;
    // Answers are indexed 1..kItemCount; index 0 is never looked at here.
    for (int i = 1; i <= kItemCount; ++i) anyAnswer = anyAnswer || progress.answers[size_t(i)] != 0;
    // If nothing was answered and the client was at item 1 or before, the test simply starts over.
    if (progress.currentItem <= 1 && !anyAnswer) {
        Activate(); // stopped before the first answer: start again from the instructions
        return;
    }
    if (spanish_) view_.SetCaption(T::WindowCaption(true));
    recordings_.PrepareAudio();
    // Both instruction flags are cleared so that GetNextQuestion alone decides whether a section's
    // instructions appear.
    answers_ = progress.answers;
    generalInstructionsShown_ = false;
    instructionsShown_ = false;
    // currentItem above kItemCount is the mark Complete leaves (kItemCount + 1), so Complete is
    // run again to retry storing.
    if (progress.currentItem > kItemCount) {
        // Every answer was given; only storing them was left.
        Complete();
        return;
    }
    // GetNextQuestion steps onto the item; the first item of a section shows its instructions.
    position_ = progress.currentItem - 2;
    firstItem_ = position_ < 0;
    GetNextQuestion();
    // If the item opens section 2 or 3, its instructions are up, and dismissing them sets the
    // prompt and the focus.
    if (instructionsShown_) return;
    view_.ShowItemFrames(true);
    view_.SetPrompt(T::FirstQuestionPrompt(spanish_));
    RequestFocus({PresentationFocus::Question});
}

void Presentation::GetNextQuestion() {
    // firstItem_ makes this call land on row 0 without incrementing.
    if (firstItem_) {
        position_ = 0;
        firstItem_ = false;
    } else {
        ++position_;
    }
    // Past the last row: the test is complete. (Going back never gets here: it steps onto a
    // row before the current one.)
    if (position_ >= int(items_.size())) {
        // position_ is clamped back to the last row so that Item() stays in range after the test
        // ends.
        position_ = int(items_.size()) - 1;
        Complete();
        return;
    }
    currentItem_ = items_[size_t(position_)].id;
    // Sections 2 and 3 begin at the item just after SectionEnd[1] and SectionEnd[2]. For example,
    // with SectionEnd[1] = 60, item 61 brings up the section 2 instructions. Going back onto that
    // item skips them.
    if (!goingBack_ && (currentItem_ == state_.SectionEnd[1] + 1 || currentItem_ == state_.SectionEnd[2] + 1)) {
        recordings_.StopRecording();
        view_.ShowItemFrames(false);
        const int section = currentItem_ == state_.SectionEnd[1] + 1 ? 2 : 3;
        // The item is placed behind the instructions so it is ready once they are dismissed.
        view_.ShowItem(items_[size_t(position_)]);
        TestInstructions(section);
        view_.Repaint();
        recordings_.PlayRecording(Recordings::InstructionName(section));
        return;
    }
    view_.ShowItem(items_[size_t(position_)]);
}

void Presentation::TestInstructions(int section) {
    // While this flag is set, answers, going back and question focus are refused until
    // InstructionsDismissed.
    instructionsShown_ = true;
    instructionSection_ = section;
    view_.ShowInstructions(T::Instructions(section, spanish_));
    RequestFocus({PresentationFocus::Instructions});
}

void Presentation::RequestFocus(PresentationFocus focus) { view_.GiveFocus(focus); }

void Presentation::InstructionsDismissed() {
    // Repeated dismissals and dismissals after the test has ended are ignored.
    if (!instructionsShown_ || outcome_ != Outcome::Running) return;
    instructionsShown_ = false;
    view_.ShowItemFrames(true);
    if (generalInstructionsShown_) {
        // The section 1 instructions always follow the general ones.
        generalInstructionsShown_ = false;
        TestInstructions(1);
        recordings_.PlayRecording(Recordings::InstructionName(1));
    } else {
        view_.SetPrompt(T::FirstQuestionPrompt(spanish_));
        RequestFocus({PresentationFocus::Question});
    }
}

void Presentation::FocusChanged(PresentationFocus focus) {
    if (outcome_ != Outcome::Running) return;
    switch (focus.kind) {
    case PresentationFocus::Instructions:
        view_.SetPrompt(T::InstructionsPrompt(spanish_));
        break;
    case PresentationFocus::Question:
        // Focus that reaches the question while instructions are up is pushed back to the
        // instructions.
        if (instructionsShown_) {
            RequestFocus({PresentationFocus::Instructions});
            return;
        }
        view_.SetPrompt(T::QuestionPrompt(spanish_));
        recordings_.PlayRecording(Recordings::FileName(Item().questionAudio));
        break;
    case PresentationFocus::Row:
        // Rows outside 0..kMaxChoices-1, or rows the item does not offer, are ignored without a
        // prompt or sound.
        if (instructionsShown_ || focus.row < 0 || focus.row >= kMaxChoices || !Item().offered[size_t(focus.row)])
            return;
        // The answer prompt varies with whether sound is on, which only changes the English text.
        view_.SetPrompt(T::AnswerPrompt(spanish_, recordings_.SoundOn()));
        recordings_.PlayRecording(Recordings::FileName(Item().choiceAudio[size_t(focus.row)]));
        break;
    case PresentationFocus::None:
        break;
    }
}

void Presentation::ShowSectionNote() {
    // The prompt line is cleared before the note dialog is shown.
    view_.SetPrompt(QString());
    prompts_.Show(T::SectionNoteTitle(spanish_), T::SectionNoteText(spanish_));
}

void Presentation::SelectAnswer(int row) {
    if (outcome_ != Outcome::Running || instructionsShown_) return;
    if (row < 0 || row >= kMaxChoices || !Item().offered[size_t(row)]) return;
    const int id = Item().id;
    // The answer is stored as row + 1 so that 0 still means unanswered. For example, row 2 stores
    // 3.
    answers_[size_t(id)] = row + 1;
    // When the item ends a section, the recording stops and a note appears. The last section shows
    // the completion text instead and leaves the frames hidden.
    for (int k = 1; k <= kSectionCount; ++k) {
        if (id != state_.SectionEnd[size_t(k)]) continue;
        recordings_.StopRecording();
        view_.ShowItemFrames(false);
        if (k < kSectionCount) {
            ShowSectionNote();
            view_.ShowItemFrames(true);
        } else {
            view_.SetPrompt(QString());
            prompts_.Show(T::CompletionTitle(spanish_), T::CompletionText(spanish_));
        }
    }
    // Advancing can end in Complete. In that case Complete has already handled saving, so nothing
    // more is done here.
    GetNextQuestion();
    if (outcome_ != Outcome::Running) return;
    SaveProgress();
    // Focus goes to the question unless the advance brought up a section's instructions.
    if (!instructionsShown_) RequestFocus({PresentationFocus::Question});
}

void Presentation::PreviousItem() {
    if (outcome_ != Outcome::Running || instructionsShown_) return;
    // Row 0 has nothing before it, so the request only beeps.
    if (position_ <= 0) {
        prompts_.Beep();
        return;
    }
    // Subtracting 2 offsets GetNextQuestion's step. For example, row 5 goes to 3, then 4, one row
    // back.
    position_ -= 2;
    // goingBack_ stops GetNextQuestion from showing section instructions when stepping back onto a
    // section's first item.
    goingBack_ = true;
    if (position_ < 0) {
        // Back to item 1: the next advance takes the first row without moving.
        firstItem_ = true;
    }
    GetNextQuestion();
    goingBack_ = false;
    SaveProgress();
    // Row 0 then the question box, so the question box takes the focus anew.
    RequestFocus(PresentationFocus::OnRow(0));
    RequestFocus({PresentationFocus::Question});
}

void Presentation::Abandon() {
    if (outcome_ != Outcome::Running) return;
    recordings_.StopRecording();
    // The client's data is cleared, and the progress file is removed so that no later Resume picks
    // this test up.
    ClearCurrentClient(state_);
    state_.CurrentClient = 1;
    outcome_ = Outcome::Abandoned;
    if (progress_) progress_->Remove();
    view_.Close();
}

void Presentation::Complete() {
    view_.SetPrompt(QString());
    recordings_.StopRecording();
    // kItemCount + 1 is the value Resume reads as "all answered, only storing left".
    currentItem_ = kItemCount + 1;
    TestProgress done;
    done.answers = answers_;
    const QString answers = done.AnswerString();
    bool stored = false;
    // The loop ends when the disk check fails, the write succeeds, or staff decline to retry.
    for (;;) {
        if (!VerifyDataDisk(state_, prompts_)) break;
        state_.Current().Set(Field::Answers, answers);
        try {
            PutClientRecord(state_, state_.CurrentClient);
            stored = true;
            break;
        } catch (const PlatformError& e) {
            // A full or write-protected disk: the answers stay safe on the station; staff may
            // try again, or finish and have the test offered for storing at the next start.
            if (prompts_.Ask(QStringLiteral("Data Disk Error"),
                             QStringLiteral("The answers could not be written to the data disk:\r%1\r\r"
                                            "They are kept on this station. Retry now?")
                                 .arg(e.Description()),
                             PromptService::Buttons::RetryCancel, PromptService::Icon::Error)
                != PromptService::Answer::Retry)
                break;
        }
    }
    // When stored, the progress file is removed. Otherwise it is saved with the completed mark and
    // flushed, so the answers survive for a later start.
    if (progress_) {
        if (stored) {
            progress_->Remove();
        } else {
            SaveProgress();
            progress_->Flush();
        }
    }
    // The step is accepted and the window closed whether or not the answers reached the disk.
    state_.StepAccepted = true;
    outcome_ = Outcome::Completed;
    view_.Close();
}

void Presentation::SaveProgress() {
    if (!progress_) return;
    TestProgress p;
    p.slot = state_.CurrentClient;
    p.recordCount = state_.RecordCount;
    p.diskSerial = state_.StartDiskSerial;
    p.language = language_;
    p.currentItem = currentItem_;
    p.answers = answers_;
    // The progress file holds a copy of the client record with the answer string already in it.
    p.record = state_.Current();
    p.record.Set(Field::Answers, p.AnswerString());
    progress_->Save(p);
}
