#pragma once
// Drives the presentation state machine as its window would: the focus moves when asked and
// each move is reported back, as Qt reports focus-in events.
#include "AdminFixtures.h"
#include "administration/Presentation.h"
#include "support/TestSupport.h"

#include <memory>

struct PresentationHarness : PresentationView {
    explicit PresentationHarness(const QString& language = "English", bool withSound = true,
                                 const QStringList& tables = {"English", "Spanish"})
        : bank(tables) {
        if (withSound) MakeFixtureSoundFolder(station.state.SoundRootPath, language);
        recordings = std::make_unique<Recordings>(player, prompts, station.state.SoundRootPath, language);
        presentation = std::make_unique<Presentation>(station.state, prompts, *this, *recordings,
                                                      LoadTestItems(bank.path, language), language);
        presentation->SetProgressPath(TestProgressFile::PathIn(station.state.StationDir));
    }
    void Start() {
        presentation->Load();
        presentation->Activate();
    }
    // Dismisses the instructions until an item is on screen.
    void PastInstructions() {
        while (presentation->InstructionsShown()) presentation->InstructionsDismissed();
    }
    void Answer(int row) {
        GiveFocus(PresentationFocus::OnRow(row));
        presentation->SelectAnswer(row);
    }
    // Answers items until `item` is on screen (row 0 each time), passing instruction screens.
    void AnswerUpTo(int item) {
        for (;;) {
            PastInstructions();
            if (presentation->CurrentItem() >= item || presentation->Result() != Presentation::Outcome::Running) return;
            prompts.Then(PromptService::Answer::Ok); // a section note may come
            Answer(0);
            prompts.answers.clear();
        }
    }

    void ShowInstructions(const QString& text) override {
        instructions = text;
        instructionsVisible = true;
        itemFrames = false;
    }
    void ShowItemFrames(bool visible) override {
        itemFrames = visible;
        if (visible) instructionsVisible = false;
    }
    void ShowItem(const BankItem& item) override { shown = item; }
    void SetPrompt(const QString& text) override { prompt = text; }
    void SetCaption(const QString& text) override { caption = text; }
    void GiveFocus(PresentationFocus f) override {
        if (f == focus) return; // Qt sends no focus-in to the widget that has the focus
        focus = f;
        presentation->FocusChanged(f);
    }
    void Close() override { closed = true; }

    NewClientStation station;
    FixtureBank bank;
    ScriptedPrompts prompts;
    ListeningPlayer player;
    std::unique_ptr<Recordings> recordings;
    std::unique_ptr<Presentation> presentation;
    QString instructions, prompt, caption;
    bool instructionsVisible = false, itemFrames = false, closed = false;
    BankItem shown;
    PresentationFocus focus;
};
