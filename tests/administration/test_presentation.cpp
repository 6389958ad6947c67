/*
 * Drives a Presentation through a PresentationHarness, which records what the presentation shows
 * (caption, prompt, instruction text, focused row and item), the recordings its player was asked
 * to play and stop, and the notes and beeps sent to its prompt service. Each test starts the
 * presentation and moves it through instruction screens and items by answering, going back with
 * PreviousItem, resuming or abandoning, then checks the screen, the recordings and what reached
 * the client file and the progress file. Any prompt that needs an answer takes it from the
 * harness's script, which is filled with Then before the call that raises the prompt.
 */
#include "PresentationHarness.h"
#include "administration/PresentationTexts.h"
#include "shell/ClientFile.h"

#include <QFile>
#include <gtest/gtest.h>

using Outcome = Presentation::Outcome;
namespace T = PresentationTexts;

// Start shows the general instructions of section 0 and plays Inst0.wav. Each
// InstructionsDismissed moves on one section. After section 1 the first item appears, so its
// question recording is queued behind both instruction recordings, giving three names in that
// order.
TEST(Presentation, InstructionsThenItemsWithTheirRecordings) {
    PresentationHarness h;
    h.Start();
    EXPECT_TRUE(h.instructionsVisible);
    EXPECT_TRUE(h.instructions.startsWith("General Instructions\r\n\r\nMany statements"));
    EXPECT_EQ(h.prompt, "When ready press Enter to continue.");
    EXPECT_EQ(h.player.Names(), QStringList({"Inst0.wav"}));
    h.presentation->PreviousItem(); // F10 does nothing on an instruction screen
    // The instruction screen ignores PreviousItem without beeping, unlike item 1 further down,
    // where the same key beeps.
    EXPECT_EQ(h.prompts.beeps, 0);

    h.presentation->InstructionsDismissed();
    EXPECT_EQ(h.presentation->InstructionSection(), 1);
    EXPECT_TRUE(h.instructions.startsWith("Section 1\r\n"));
    h.presentation->InstructionsDismissed();
    EXPECT_FALSE(h.instructionsVisible);
    EXPECT_EQ(h.focus.kind, PresentationFocus::Question);
    EXPECT_EQ(h.shown.id, 1);
    EXPECT_EQ(h.prompt, "Use Up or Down arrow keys to highlight answer, then press Enter. "
                        "Press F10 to go back to previous question.");
    EXPECT_EQ(h.player.Names(), QStringList({"Inst0.wav", "Inst1.wav", "E001Q.wav"}));

    // Each focus change starts its own recording, stopping the one before.
    const int stopsBefore = h.player.stops;
    // Rows count from zero but recording names count choices from one, so row 1 plays E001A2.wav.
    // Names().mid(3) skips the three names played before this block.
    h.GiveFocus(PresentationFocus::OnRow(1));
    EXPECT_EQ(h.prompt, "Press Enter to select this answer. Press Tab or Arrows to hear question again.");
    h.GiveFocus({PresentationFocus::Question});
    EXPECT_EQ(h.player.Names().mid(3), QStringList({"E001A2.wav", "E001Q.wav"}));
    EXPECT_EQ(h.player.stops, stopsBefore + 2);

    // F10 on item 1 beeps and changes nothing.
    h.presentation->PreviousItem();
    EXPECT_EQ(h.prompts.beeps, 1);
    EXPECT_EQ(h.presentation->CurrentItem(), 1);

    // Answer takes a zero-based choice index and the presentation stores it one-based. Choice 1 is
    // kept as answer 2, and the presentation moves to item 2.
    h.Answer(1);
    EXPECT_EQ(h.presentation->Answer(1), 2);
    EXPECT_EQ(h.presentation->CurrentItem(), 2);
    EXPECT_EQ(h.player.Names().last(), "E002Q.wav"); // the new item's statement, once its text is in place
}

TEST(Presentation, GoingBackOverASectionBoundary) {
    PresentationHarness h;
    h.Start();
    // Item 84 closes section 1, so answering it raises the end-of-part note. The scripted Ok
    // answers that note, and section 2's instructions come before item 85.
    h.AnswerUpTo(84);
    ASSERT_EQ(h.presentation->CurrentItem(), 84);
    h.prompts.Then(PromptService::Answer::Ok);
    h.Answer(1);
    ASSERT_EQ(h.prompts.asked.size(), 1u);
    EXPECT_EQ(h.prompts.asked[0].title, "Presentation Note");
    EXPECT_EQ(h.prompts.asked[0].text, "You have completed this part of the test. Press Enter to continue.");
    EXPECT_TRUE(h.instructionsVisible);
    EXPECT_EQ(h.presentation->InstructionSection(), 2);
    EXPECT_EQ(h.player.Names().last(), "Inst2.wav");
    h.presentation->InstructionsDismissed();
    EXPECT_EQ(h.presentation->CurrentItem(), 85);

    // F10 on 85 shows 84 without the section 2 instructions.
    h.presentation->PreviousItem();
    // Going back across the boundary skips the instruction screen and lands on the question of
    // item 84. The answer stored earlier (2, from choice 1) stays until it is replaced.
    EXPECT_EQ(h.presentation->CurrentItem(), 84);
    EXPECT_FALSE(h.instructionsVisible);
    EXPECT_EQ(h.focus.kind, PresentationFocus::Question);
    EXPECT_EQ(h.player.Names().last(), "E084Q.wav");
    EXPECT_EQ(h.presentation->Answer(84), 2); // kept until answered again

    // Answering 84 again shows the note and the instructions again.
    h.prompts.Then(PromptService::Answer::Ok);
    // Choice 0 replaces the stored 2 with 1. Because 84 is again answered as the last item of its
    // section, the note and Inst2.wav follow a second time, so two prompts have now been asked.
    h.Answer(0);
    EXPECT_EQ(h.presentation->Answer(84), 1);
    EXPECT_EQ(h.prompts.asked.size(), 2u);
    EXPECT_TRUE(h.instructionsVisible);
    EXPECT_EQ(h.presentation->InstructionSection(), 2);
    EXPECT_EQ(h.player.Names().last(), "Inst2.wav");
}

TEST(Presentation, HiddenChoiceKeepsItsNumber) {
    PresentationHarness h;
    h.Start();
    h.AnswerUpTo(120);
    ASSERT_EQ(h.presentation->CurrentItem(), 120);
    // A choice that is not offered is refused: the item stays current and unanswered. The third
    // visible button is choice index 3, because index 2 is hidden, and it is stored as 4.
    h.presentation->SelectAnswer(2); // hidden: cannot be chosen
    EXPECT_EQ(h.presentation->CurrentItem(), 120);
    h.Answer(3); // the third visible button
    EXPECT_EQ(h.presentation->Answer(120), 4);
}

TEST(Presentation, FullRunStoresTheAnswersOnTheDataDisk) {
    PresentationHarness h("Spanish");
    h.Start();
    EXPECT_EQ(h.caption, "Presentación de preguntas");
    EXPECT_EQ(h.prompt, "Oprima la tecla «Enter» para seguir.");
    // AnswerUpTo answers each earlier item with choice 0, which is stored as 1. FlushProgress
    // writes the progress file so that its presence can be checked before the last answer.
    // Finishing the test removes it.
    h.AnswerUpTo(140);
    ASSERT_EQ(h.presentation->CurrentItem(), 140);
    h.presentation->FlushProgress();
    EXPECT_TRUE(QFile::exists(TestProgressFile::PathIn(h.station.state.StationDir)));
    const int before = h.station.state.RecordCount;
    h.prompts.Then(PromptService::Answer::Ok);
    h.Answer(2);
    ASSERT_FALSE(h.prompts.asked.empty());
    EXPECT_EQ(h.prompts.asked.back().title, "Nota de Presentacion");
    EXPECT_EQ(h.prompts.asked.back().text, "Usted ha terminado la prueba. Se le agradece su participacion.\r\r"
                                           "Oprima la tecla <<Enter>> para terminar.");
    EXPECT_EQ(h.presentation->Result(), Outcome::Completed);
    EXPECT_TRUE(h.closed);
    EXPECT_TRUE(h.station.state.StepAccepted);
    // A completed test adds exactly one record to RecordCount.
    EXPECT_EQ(h.station.state.RecordCount, before + 1);
    ProgramState reread = h.station.state;
    // Rereading the client table from disk checks what was written rather than what is held in
    // memory. The answer string holds one character per item: '1' for items 1 to 139, and '3' for
    // item 140, answered with choice 2.
    LoadClientTable(reread);
    QString expected = QString(84, '1') + QString(34, '1') + QString(21, '1') + "3";
    expected[119] = '1';
    EXPECT_EQ(reread.ClientTable[3].Get(Field::Answers), expected);
    EXPECT_EQ(reread.ClientTable[3].Trimmed(Field::Name), h.station.state.ClientTable[3].Trimmed(Field::Name));
    EXPECT_FALSE(QFile::exists(TestProgressFile::PathIn(h.station.state.StationDir)));
}

// Going back from the last item shows item 139; it must not end the test with 140 unanswered.
TEST(Presentation, GoingBackFromTheLastItemDoesNotFinish) {
    PresentationHarness h;
    h.Start();
    h.AnswerUpTo(140);
    h.presentation->PreviousItem();
    EXPECT_EQ(h.presentation->Result(), Outcome::Running);
    EXPECT_EQ(h.presentation->CurrentItem(), 139);
}

TEST(Presentation, AbandonDuringInstructionsWritesNothing) {
    PresentationHarness h;
    const QByteArray file = h.station.ClientFileBytes();
    h.Start();
    // Abandoning on an instruction screen leaves slot 3 blank, CurrentClient at 1, the client file
    // byte for byte as it was, and no progress file.
    h.presentation->Abandon();
    EXPECT_EQ(h.presentation->Result(), Outcome::Abandoned);
    EXPECT_TRUE(h.closed);
    EXPECT_TRUE(h.station.state.ClientTable[3].IsBlank());
    EXPECT_EQ(h.station.state.CurrentClient, 1);
    EXPECT_TRUE(h.station.state.StepAccepted); // left as the language step set it
    EXPECT_EQ(h.station.ClientFileBytes(), file);
    EXPECT_FALSE(QFile::exists(TestProgressFile::PathIn(h.station.state.StationDir)));
}

TEST(Presentation, SoundOffPromptsAndSilence) {
    for (const char* language : {"English", "Spanish"}) {
        PresentationHarness h(language);
        // With the player unavailable, the answer row shows the sound-off wording and nothing is
        // played, in both languages.
        h.player.available = false;
        h.Start();
        h.PastInstructions();
        h.GiveFocus(PresentationFocus::OnRow(0));
        EXPECT_EQ(h.prompt, T::AnswerPrompt(T::IsSpanish(language), false));
        EXPECT_TRUE(h.player.played.empty());
    }
    EXPECT_EQ(T::AnswerPrompt(false, false), "Press Enter to select this answer.");
    // The Spanish answer prompt reads the same whether sound is on or off.
    EXPECT_EQ(T::AnswerPrompt(true, false), T::AnswerPrompt(true, true));
}

// A disk that is refused at the end keeps the answers in the progress file; resuming stores them.
TEST(Presentation, RefusedDiskKeepsTheAnswersForLater) {
    PresentationHarness h;
    h.Start();
    h.AnswerUpTo(140);
    // The second line of TID is the disk serial. Replacing it makes the disk refused when the test
    // ends. The three scripted Ok answers cover the note and the prompts that follow it. The test
    // still counts as completed, and the progress file keeps every answer, with the current item
    // at 141.
    WriteBytes(h.station.diskDir + "/TID", "QOR-II\r\nZZZZZ\r\nA\r\n"); // another disk now
    h.prompts.Then(PromptService::Answer::Ok).Then(PromptService::Answer::Ok).Then(PromptService::Answer::Ok);
    h.Answer(0);
    EXPECT_EQ(h.presentation->Result(), Outcome::Completed);
    EXPECT_EQ(h.station.state.RecordCount, 2);
    const auto kept = TestProgressFile::Load(TestProgressFile::PathIn(h.station.state.StationDir));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->currentItem, 141);
    EXPECT_EQ(kept->answers[140], 1);

    WriteBytes(h.station.diskDir + "/TID", ("QOR-II\r\n" + h.station.serial + "\r\nA\r\n").toLatin1());
    // A fresh harness is given the first one's disk serial, paths and kept record, then is loaded
    // and resumed. With the current item at 141, past the last item, the resume ends the test and
    // stores the record, so the reread table holds all 140 answers and one more record.
    PresentationHarness again;
    again.station.state.StartDiskSerial = h.station.state.StartDiskSerial;
    again.station.state.DataDiskPath = h.station.state.DataDiskPath;
    again.station.state.ClientFilePath = h.station.state.ClientFilePath;
    again.station.state.Current() = kept->record;
    again.presentation->Load();
    again.presentation->Resume(*kept);
    EXPECT_EQ(again.presentation->Result(), Outcome::Completed);
    ProgramState reread = again.station.state;
    LoadClientTable(reread);
    EXPECT_EQ(reread.RecordCount, 3);
    EXPECT_EQ(reread.ClientTable[3].Get(Field::Answers), QString(140, '1'));
}
