#pragma once
#include "administration/Recordings.h"
#include "administration/TestItems.h"
#include "administration/TestProgress.h"
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

// What has (or is to get) the keyboard focus in the presentation window.
struct PresentationFocus {
    enum Kind { None, Instructions, Question, Row } kind = None;
    int row = 0; // 0..4 for Row
    bool operator==(const PresentationFocus&) const = default;
    static PresentationFocus OnRow(int r) { return {Row, r}; }
};

// What the presentation asks of its window. The window reports every focus change back
// through Presentation::FocusChanged, as the focus really moves.
class PresentationView {
public:
    virtual ~PresentationView() = default;
    // Shows the instruction screen with this text (the item frames hidden), or the item.
    virtual void ShowInstructions(const QString& text) = 0;
    virtual void ShowItemFrames(bool visible) = 0;
    virtual void ShowItem(const BankItem& item) = 0;
    virtual void SetPrompt(const QString& text) = 0;
    virtual void SetCaption(const QString& text) = 0;
    virtual void GiveFocus(PresentationFocus focus) = 0;
    // Lets the window paint before a recording starts.
    virtual void Repaint() {}
    virtual void Close() = 0;
};

// The on-screen test as a state machine: instruction screens, the 140 items, going back,
// section notes, abandoning and completing, and the recording each focus change starts.
class Presentation {
public:
    enum class Outcome { Running, Completed, Abandoned };

    Presentation(ProgramState& state, PromptService& prompts, PresentationView& view, Recordings& recordings,
                 std::vector<BankItem> items, const QString& language);

    // Where the progress is kept after every answer; empty = not kept.
    void SetProgressPath(const QString& path);
    // Waits until the progress file holds the latest state.
    void FlushProgress();

    // Before the window is first shown: item 1 prepared behind the instructions.
    void Load();
    // The window is shown: caption, sound check, general instructions and their recording.
    void Activate();
    // Instead of Activate, after a crash: answers and position from the progress file; the
    // client goes on at the item that was on screen.
    void Resume(const TestProgress& progress);

    // Keys and focus reported by the window.
    void InstructionsDismissed(); // Enter or Tab on the instruction screen
    void FocusChanged(PresentationFocus focus);
    void SelectAnswer(int row);   // Enter, Space or a click on an answer row
    void PreviousItem();          // F10
    void Abandon();               // Shift+Alt+F10

    // State, for the window and for tests.
    bool Spanish() const { return spanish_; }
    bool InstructionsShown() const { return instructionsShown_; }
    int InstructionSection() const { return instructionSection_; }
    int CurrentItem() const { return currentItem_; }
    const BankItem& Item() const { return items_[size_t(position_)]; }
    int Answer(int item) const { return answers_[size_t(item)]; }
    Outcome Result() const { return outcome_; }
    const Recordings& Sound() const { return recordings_; }

private:
    void GetNextQuestion();
    void TestInstructions(int section);
    void ShowSectionNote();
    void Complete();
    void SaveProgress();
    void RequestFocus(PresentationFocus focus);

    ProgramState& state_;
    PromptService& prompts_;
    PresentationView& view_;
    Recordings& recordings_;
    std::vector<BankItem> items_;
    QString language_;
    bool spanish_;
    std::unique_ptr<ProgressWriter> progress_;

    int position_ = 0; // row of the item on screen
    int currentItem_ = 0;
    bool firstItem_ = true;
    bool goingBack_ = false;
    bool generalInstructionsShown_ = false;
    bool instructionsShown_ = false;
    int instructionSection_ = 0;
    std::array<int, kItemCount + 1> answers_{};
    Outcome outcome_ = Outcome::Running;
};
