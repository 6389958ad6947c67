// The whole paper chain as staff run it from "Add New Client": the entry method, the client's
// identification, the court history and the 140 answers typed from the sheet, then the record
// on the disk; then Edit Current Client brings the same answers back into the grid, and the
// supervisor's Verify Data opens the second typing.
#include "AnswerSheetFixtures.h"
#include "WindowDriver.h"
#include "answersheet/AnswerSheetWindows.h"
#include "answersheet/frmNewEntry.h"
#include "intake/IntakeFlows.h"
#include "intake/frmClientInfo.h"
#include "intake/frmCourtHistory.h"
#include "scan/ScannerSource.h"
#include "shell/KeyboardKit.h"
#include "supervisor/frmSupervisorOptions.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

namespace {

// The fixture bank's grids hold the items in this order: 1-4, 6-39, 41-80 (True/False), then
// 5, 40, 81-84 (Yes/No), 85-118, 119-130, 131-135, 136-140.
std::vector<int> GridOrder() {
    std::vector<int> order;
    for (int n = 1; n <= 80; ++n)
        if (n != 5 && n != 40) order.push_back(n);
    for (int n : {5, 40, 81, 82, 83, 84})
        order.push_back(n);
    for (int n = 85; n <= 140; ++n)
        order.push_back(n);
    return order;
}

// Leaves an intake window unchanged: the focus to "Information OK", then Enter.
void PressInformationOk(QWidget* window) {
    KeyboardKit::Of(window)->MenuChoice(0)->setFocus(Qt::TabFocusReason);
    Type(window, "{Enter}");
}

QString SheetKeys() {
    QString keys;
    for (int i = 0; i < 84; ++i)
        keys += QChar('1' + i % 2);
    for (int i = 0; i < 46; ++i)
        keys += QChar('1' + i % 4);
    keys += "1234554321";
    return keys;
}
} // namespace

// Edit Current Client as the main menu runs it: identification, then court history, then the
// response grid, each only after the one before was accepted.
void EditCurrentClientAsTheMenuDoes(ProgramState& state, PromptService& prompts) {
    state.EditMode = true;
    state.StepAccepted = false;
    frmClientInfo(state, prompts, nullptr).exec();
    if (state.StepAccepted) {
        state.StepAccepted = false;
        frmCourtHistory(state, prompts, nullptr).exec();
        if (state.StepAccepted) RunResponseGrid(state, prompts, nullptr);
    }
    state.EditMode = false;
}

TEST(PaperChain, ANewClientFromTheSheetReachesTheDiskByteForByte) {
    AnswerSheetStation station(2);
    const QByteArray before = ReadBytes(station.disk.ClientFile());
    ScriptedPrompts prompts;
    IntakeChain chain;
    chain.MakeScanner = [] { return std::unique_ptr<ScannerSource>(); };
    chain.NewEntry = [&](QWidget* parent) { RunResponseGrid(station.state, prompts, parent); };

    const QString keys = SheetKeys();
    NestedModals script;
    script.Then("frmSelectEntryMethod", [](QWidget* w) { Type(w, "{Down}{Enter}"); })
        .Then("frmClientInfo",
              [](QWidget* w) {
                  Type(w, "JANE Q PUBLIC{Enter}34{Enter}3/15/91{Enter}2{Enter}5{Enter}"
                          "1{Enter}3{Enter}123-45-6789{Enter}NY123{Enter}{Enter}");
              })
        .Then("frmCourtHistory",
              [](QWidget* w) {
                  Type(w, "1{Enter}0{Enter}0{Enter}0{Enter}2{Enter}0{Enter}1{Enter}0{Enter}"
                          "11/20/2026{Enter}.12{Enter}1{Enter}.12{Enter}{Enter}");
              })
        .Then("frmNewEntry", [&](QWidget* w) { Type(w, keys + "{Tab}{Enter}"); });
    script.Start();
    RunAddNewClient(station.state, prompts, chain, nullptr);
    EXPECT_TRUE(script.Finished());
    for (const auto& asked : prompts.asked)
        ADD_FAILURE() << asked.title.toStdString();

    ASSERT_EQ(station.state.RecordCount, 3);
    ClientRecord expected = station.state.ClientTable[3];
    const std::vector<int> order = GridOrder();
    for (size_t k = 0; k < order.size(); ++k)
        expected.SetAnswer(order[k], keys[qsizetype(k)]);
    const QByteArray file = ReadBytes(station.disk.ClientFile());
    ASSERT_EQ(file.size(), 3 * 259);
    EXPECT_EQ(file.left(2 * 259), before); // the other clients untouched
    EXPECT_EQ(file.mid(2 * 259), expected.Bytes());
    EXPECT_EQ(expected.Trimmed(Field::Name), "JANE Q PUBLIC");
    EXPECT_EQ(expected.Trimmed(Field::TestDate),
              QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(expected.Trimmed(Field::PriorDUI), "1");
    EXPECT_EQ(expected.Trimmed(Field::BAC), ".12");
    EXPECT_EQ(expected.Answer(5), keys[78]);     // the first Yes/No row
    EXPECT_EQ(expected.Answer(140), QChar('1')); // the last key typed

    // Edit Current Client: identification and court history accepted unchanged, then the grid
    // shows what was saved; leaving it with Save writes the same bytes again.
    station.state.CurrentClient = 3;
    NestedModals edit;
    edit.Then("frmClientInfo", [](QWidget* w) { PressInformationOk(w); })
        .Then("frmCourtHistory", [](QWidget* w) { PressInformationOk(w); })
        .Then("frmNewEntry", [&](QWidget* w) {
            auto* grid = static_cast<frmNewEntry*>(w);
            EXPECT_EQ(grid->Sheet()->Answers(), expected.Get(Field::Answers));
            Type(w, "{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Enter}"); // past the six grids to Save
        });
    edit.Start();
    EditCurrentClientAsTheMenuDoes(station.state, prompts);
    EXPECT_TRUE(edit.Finished());
    EXPECT_EQ(ReadBytes(station.disk.ClientFile()).mid(2 * 259), expected.Bytes());
}

// Supervisor Options → Verify Data opens the verification of the current client.
TEST(PaperChain, TheSupervisorsVerifyDataOpensTheVerificationOfTheCurrentClient) {
    AnswerSheetStation station(2);
    station.state.CurrentClient = 2;
    ScriptedPrompts prompts;
    prompts.Then(PromptService::Answer::Ok);
    frmSupervisorOptions options(station.state, prompts);
    options.sstSupervisorOperations()->setCurrentIndex(1); // Verify Data
    NestedModals staff;
    staff.Then("frmVerify", [](QWidget* w) { Type(w, QString(140, '1')); }); // as stored
    staff.Start();
    options.Kit()->MenuChoice(0)->click(); // Execute
    EXPECT_TRUE(staff.Finished());
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Data Verification complete. No corrections needed.");
}
