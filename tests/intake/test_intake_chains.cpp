/*
 * Runs the intake chains end to end with the station's real windows. A ModalScript answers each
 * modal window in turn, matched by object name, with typed keys. IntakeChain hooks such as
 * MakeScanner, NewEntry, OnScreenTest and AskSecretCode are swapped for lambdas that stand in for
 * other windows or record what happened. The tests cover the scanner choice, the paper chain up to
 * a byte-for-byte record on the disk, the on-screen chain ending with the secret code, the edit
 * chain, and the secret code box on its own. A static SANE configuration with no backends is put
 * in place before any test can start SANE.
 */
#include "IntakeStation.h"
#include "WindowDriver.h"
#include "answersheet/frmNewEntry.h"
#include "intake/IntakeFlows.h"
#include "intake/StationIntakeChain.h"
#include "intake/frmSelectEntryMethod.h"
#include "scan/ScannerSource.h"
#include "shell/KeyboardKit.h"
#include "shell/frmMyInputBox.h"
#include "supervisor/SecretCodePrompt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Records the windows that were shown, by object name.
class ShownWindows : public QObject {
public:
    // The filter sees every object's events while this exists, and the destructor removes it so
    // later tests are unaffected.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    QStringList names;

protected:
    // Stores the object name of each top-level window the first time it is shown. Returning false
    // lets the event go on as normal.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() &&
            !names.contains(o->objectName()))
            names << o->objectName();
        return false;
    }
};

// The paper chain's identification and court history as staff type them.
void TypeIdentification(ModalScript& script) {
    // Gender 2, race 5, marital 1 and education 3 end up in the record as "2513". The last Enter
    // presses Information OK.
    script.Then(QStringLiteral("frmClientInfo"), [](QWidget* w) {
        Type(w, QStringLiteral("JANE Q PUBLIC{Enter}34{Enter}03/15/1991{Enter}2{Enter}5{Enter}"
                               "1{Enter}3{Enter}123-45-6789{Enter}NY123{Enter}{Enter}"));
    });
}
void TypeCourtHistory(ModalScript& script) {
    // The same court history as in the window tests, with "r" in the last field.
    script.Then(QStringLiteral("frmCourtHistory"), [](QWidget* w) {
        Type(w, QStringLiteral("1{Enter}0{Enter}0{Enter}n{Enter}3{Enter}0{Enter}0{Enter}0{Enter}"
                               "3/5/2009{Enter}.12{Enter}2{Enter}r{Enter}{Enter}"));
    });
}
// "{Enter}" picks the first choice (on-screen), and the tests use "{Down}{Enter}" for the paper
// sheet.
void Choose(ModalScript& script, const QString& keys) {
    script.Then(QStringLiteral("frmSelectEntryMethod"), [keys](QWidget* w) { Type(w, keys); });
}

// Stands in for the response grid and the on-screen test, which other parts of the station
// provide: it completes the answers the way they do (store them, write the record).
void CompleteAnswers(ProgramState& state, PromptService& prompts, const QString& answers) {
    state.Current().Set(Field::Answers, answers);
    // The record is written only after the data disk checks out. A failing check stops the test
    // here.
    ASSERT_TRUE(VerifyDataDisk(state, prompts));
    PutClientRecord(state, state.CurrentClient);
}

QString SampleAnswers() {
    // Cycles '1' to '4' over all 140 answers, from '1' + i % 4, so the answers read 1234 repeated.
    QString a;
    for (int i = 0; i < 140; ++i) a += QChar(u'1' + i % 4);
    return a;
}

// A scanner that is there but fails, for the one message the entry window shows about it. The
// SANE scanner source is not part of the station yet.
class FailingScanner : public ScannerSource {
public:
    // Reports an Error with this text, which the entry window shows unchanged under the title
    // Program Error.
    Probe Check() override {
        return {Availability::Error, QStringLiteral("SANE\r9\rError during device I/O")};
    }
    Acquisition Acquire() override { return {}; }
};

// These windows run on a station with SANE but without a scanner. libsane reads its
// configuration once per process, so the empty one is in place before anything starts it.
const bool kSaneWithoutScanner = [] {
    // mkdtemp replaces the XXXXXX in place, and a failure leaves kSaneWithoutScanner false, which
    // the first test asserts. An empty dll.conf names no backends.
    char folder[] = "/tmp/qor-intake-sane-XXXXXX";
    if (!mkdtemp(folder)) return false;
    if (FILE* f = std::fopen((std::string(folder) + "/dll.conf").c_str(), "w")) std::fclose(f);
    // Set during static initialisation, so it is in place before any test runs.
    qputenv("SANE_CONFIG_DIR", folder);
    return true;
}();

} // namespace

TEST(frmSelectEntryMethod, WithoutAScannerTheScanChoiceIsOffAndNothingIsSaid) {
    ASSERT_TRUE(kSaneWithoutScanner);
    IntakeStation s(0);
    // IntakeChain{} leaves MakeScanner unset, so the station's own scanner source is probed
    // against the empty SANE configuration.
    frmSelectEntryMethod w(s.state, s.prompts, IntakeChain{}); // the station's own scanner source
    ShowActive(&w);
    EXPECT_FALSE(w.Kit()->MenuChoice(frmSelectEntryMethod::ScanSheet)->isEnabled());
    EXPECT_TRUE(w.Kit()->MenuChoice(frmSelectEntryMethod::EnterFromSheet)->isEnabled());
    EXPECT_TRUE(s.prompts.asked.empty());
    EXPECT_EQ(QApplication::focusWidget(), w.Kit()->MenuChoice(0));
    EXPECT_EQ(w.Kit()->Prompt(), QStringLiteral("Onscreen Presentation. Enter client information then "
                                                "present the test on the computer."));
    // Two Downs from the first choice reach Cancel, whose prompt replaces the first one.
    Type(&w, QStringLiteral("{Down}{Down}"));
    EXPECT_EQ(w.Kit()->Prompt(), QStringLiteral("Cancel. Do not enter a new client. Return to Main Menu."));
    Type(&w, QStringLiteral("{Enter}"));
    EXPECT_FALSE(w.isVisible());
}

TEST(frmSelectEntryMethod, AFailingScannerIsReportedAndItsChoiceTurnedOff) {
    IntakeStation s(0);
    IntakeChain chain;
    chain.MakeScanner = [] { return std::make_unique<FailingScanner>(); };
    // The scanner is probed in the constructor, so the message is recorded before the window is
    // shown.
    frmSelectEntryMethod w(s.state, s.prompts, chain);
    ASSERT_EQ(s.prompts.asked.size(), 1u);
    EXPECT_EQ(s.prompts.asked[0].title, QStringLiteral("Program Error"));
    EXPECT_EQ(s.prompts.asked[0].text, QStringLiteral("SANE\r9\rError during device I/O"));
    EXPECT_FALSE(w.Kit()->MenuChoice(frmSelectEntryMethod::ScanSheet)->isEnabled());
}

TEST(frmSelectEntryMethod, CancellingIdentificationEndsTheChain) {
    IntakeStation s(1);
    ShownWindows shown;
    bool gridOpened = false;
    IntakeChain chain;
    chain.NewEntry = [&](QWidget*) { gridOpened = true; };
    ModalScript script;
    Choose(script, QStringLiteral("{Down}{Enter}"));
    // Escape in identification ends the chain: no court history, no grid, and CurrentClient is
    // back at 1.
    script.Then(QStringLiteral("frmClientInfo"), [](QWidget* w) { Type(w, QStringLiteral("ANN{Esc}")); });
    RunAddNewClient(s.state, s.prompts, chain, nullptr);
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(shown.names.contains(QStringLiteral("frmCourtHistory")));
    EXPECT_FALSE(gridOpened);
    EXPECT_EQ(s.state.CurrentClient, 1);
}

TEST(frmSelectEntryMethod, APaperChainStopsBeforeAResponseGridThatIsNotThere) {
    IntakeStation s(1);
    const QByteArray before = s.FileBytes();
    ModalScript script;
    Choose(script, QStringLiteral("{Down}{Enter}"));
    TypeIdentification(script);
    TypeCourtHistory(script);
    // With no NewEntry in the chain, the client is never written, and slot 2 is blanked again.
    RunAddNewClient(s.state, s.prompts, IntakeChain{}, nullptr);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(s.FileBytes(), before);
    EXPECT_EQ(s.state.RecordCount, 1);
    EXPECT_TRUE(s.state.ClientTable[2].IsBlank()); // the unwritten client is not left behind
    EXPECT_EQ(s.state.CurrentClient, 1);
}

// The whole paper road with the station's own windows: entry method, identification, court
// history and the response grid, typed from the keyboard, then the record on the disk.
TEST(frmSelectEntryMethod, AddNewClientFromAPaperSheetReachesTheClientFileByteForByte) {
    IntakeStation s(2);
    // The grid window needs the question bank, which it checks through Ready().
    s.state.QuestionBankPath = StationDir() + QStringLiteral("/qor2.db");
    const QByteArray before = s.FileBytes();
    QString answers(140, QLatin1Char('0'));
    ModalScript script;
    Choose(script, QStringLiteral("{Down}{Enter}"));
    TypeIdentification(script);
    TypeCourtHistory(script);
    script.Then(QStringLiteral("frmNewEntry"), [&](QWidget* w) {
        auto* grid = static_cast<frmNewEntry*>(w);
        ASSERT_TRUE(grid->Ready());
        Type(w, QStringLiteral("1221"));
        const std::vector<int>& items = grid->Sheet()->Grid(0).items;
        // The grid's item numbers start at 1, so answers[item - 1] takes the typed digit.
        for (int k = 0; k < 4; ++k) answers[items[size_t(k)] - 1] = QStringLiteral("1221")[k];
        // One Tab per grid moves the focus past all of them to Save.
        for (int g = 0; g < grid->GridCount(); ++g) Type(w, QStringLiteral("{Tab}")); // to "Save"
        Type(w, QStringLiteral("{Enter}"));
    });
    RunAddNewClient(s.state, s.prompts, StationIntakeChain(s.state, s.prompts), nullptr);
    ASSERT_TRUE(script.Finished());

    // Field widths 25 + 10 + 3 + 4 + 11 + 14 + 10 = 77 put the court history at byte 77, 40 bytes
    // long. The 140 answers then end at 256, and two single "0" bytes make the 259.
    const QByteArray expected =
        QByteArray("JANE Q PUBLIC            ") + "03/15/1991" + "34 " + "2513" + "123-45-6789" +
        "NY123         " + QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")).toLatin1() +
        "1 0 0 N 3 0 0 0 " + "0 " + "03/05/2009" + ".12  " + "2 " + "R    " + answers.toLatin1() +
        "0" + "0";
    ASSERT_EQ(expected.size(), 259);
    EXPECT_EQ(s.FileBytes(), before + expected);
    // Appended as record 3, and the count grows with it.
    EXPECT_EQ(s.state.RecordCount, 3);
    EXPECT_EQ(s.state.CurrentClient, 3);
}

TEST(frmSelectEntryMethod, AnOnScreenTestEndsOnlyWithTheSecretCode) {
    IntakeStation s(0);
    bool frameHidden = false;
    QString prompt;
    IntakeChain chain;
    // Stands in for the language and presentation windows of the test administration.
    chain.OnScreenTest = [&](QWidget* parent, const std::function<void()>& beforeBegin) {
        beforeBegin();
        frameHidden = !parent->findChild<QWidget*>(QStringLiteral("fraSelect"))->isVisible();
        prompt = KeyboardKit::Of(parent)->Prompt();
        CompleteAnswers(s.state, s.prompts, SampleAnswers());
        s.state.StepAccepted = true;
        return true;
    };
    ModalScript script;
    Choose(script, QStringLiteral("{Enter}"));
    TypeIdentification(script);
    TypeCourtHistory(script);
    // Three showings of the box: "x" is wrong, Escape cancels and the box comes back, and "q" is
    // right.
    script.Then(QStringLiteral("frmMyInputBox"), [](QWidget* w) { Type(w, QStringLiteral("x{Enter}{Enter}")); });
    script.Then(QStringLiteral("frmMyInputBox"), [](QWidget* w) { Type(w, QStringLiteral("{Esc}")); });
    script.Then(QStringLiteral("frmMyInputBox"), [](QWidget* w) { Type(w, QStringLiteral("q{Enter}{Enter}")); });
    RunAddNewClient(s.state, s.prompts, chain, nullptr);
    ASSERT_TRUE(script.Finished());
    EXPECT_TRUE(frameHidden);
    EXPECT_EQ(prompt, QStringLiteral("Press the Enter key to continue."));
    // Cancelling the code does not let the client out: the box comes back.
    ASSERT_EQ(s.prompts.asked.size(), 1u);
    EXPECT_EQ(s.prompts.asked[0].title, QStringLiteral("Incorrect Password"));
    // The record written by CompleteAnswers is counted, and the client stays current.
    EXPECT_EQ(s.state.RecordCount, 1);
    EXPECT_EQ(s.state.CurrentClient, 1);
}

TEST(frmSelectEntryMethod, NoTestGivenAsksNoCodeAndLeavesNoClient) {
    IntakeStation s(0);
    bool asked = false;
    IntakeChain chain;
    // No test given: the code is never asked, and slot 1 is blanked, leaving CurrentClient at 0.
    chain.OnScreenTest = [](QWidget*, const std::function<void()>&) { return false; };
    chain.AskSecretCode = [&](QWidget*) { return asked = true; };
    ModalScript script;
    Choose(script, QStringLiteral("{Enter}"));
    TypeIdentification(script);
    TypeCourtHistory(script);
    RunAddNewClient(s.state, s.prompts, chain, nullptr);
    ASSERT_TRUE(script.Finished());
    EXPECT_FALSE(asked);
    EXPECT_TRUE(s.state.ClientTable[1].IsBlank());
    EXPECT_EQ(s.state.CurrentClient, 0);
}

TEST(SecretCodePrompt, AWrongCodeAsksAgainAndLowerCasePasses) {
    IntakeStation s(0);
    ModalScript script;
    script.Then(QStringLiteral("frmMyInputBox"), [](QWidget* w) {
        auto* box = static_cast<frmMyInputBox*>(w);
        // The box shows the secret code caption and help, hides what is typed, and takes at most 8
        // characters.
        EXPECT_EQ(box->windowTitle(), SecretCodeTexts::Caption);
        EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("lblHelpMsg"))->text(), SecretCodeTexts::HelpMessage);
        EXPECT_EQ(box->txtInput()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(box->txtInput()->maxLength(), 8);
        Type(w, QStringLiteral("w{Enter}{Enter}"));
    });
    script.Then(QStringLiteral("frmMyInputBox"), [](QWidget* w) { Type(w, QStringLiteral("q{Enter}{Enter}")); });
    // "w" is refused with one Incorrect Password prompt, and lower-case "q" passes.
    EXPECT_TRUE(AskSecretCode(s.prompts, nullptr));
    ASSERT_TRUE(script.Finished());
    ASSERT_EQ(s.prompts.asked.size(), 1u);
    EXPECT_EQ(s.prompts.asked[0].title, QStringLiteral("Incorrect Password"));

    ModalScript cancel;
    cancel.Then(QStringLiteral("frmMyInputBox"), [](QWidget* w) { Type(w, QStringLiteral("{Esc}")); });
    // Escape in the box makes AskSecretCode return false.
    EXPECT_FALSE(AskSecretCode(s.prompts, nullptr));
}

TEST(EditCurrentClient, IdentificationThenCourtHistoryThenTheGrid) {
    IntakeStation s(2);
    s.state.CurrentClient = 2;
    const QByteArray before = s.FileBytes();
    int grids = 0;
    IntakeChain chain;
    chain.NewEntry = [&](QWidget*) {
        ++grids;
        // The grid opens while EditMode is still set, and the chain clears it at the end.
        EXPECT_TRUE(s.state.EditMode);
    };
    ModalScript script;
    // In an edit both windows start on Information OK, so one Enter each accepts them unchanged.
    script.Then(QStringLiteral("frmClientInfo"), [](QWidget* w) { Type(w, QStringLiteral("{Enter}")); });
    script.Then(QStringLiteral("frmCourtHistory"), [](QWidget* w) { Type(w, QStringLiteral("{Enter}")); });
    RunEditCurrentClient(s.state, s.prompts, chain, nullptr);
    ASSERT_TRUE(script.Finished());
    EXPECT_EQ(grids, 1);
    EXPECT_EQ(s.FileBytes(), before); // nothing changed, so the same bytes
    EXPECT_FALSE(s.state.EditMode);

    ShownWindows shown;
    ModalScript cancelled;
    // Tab then Enter in identification ends the edit before court history, so the grid is not
    // opened a second time.
    cancelled.Then(QStringLiteral("frmClientInfo"), [](QWidget* w) { Type(w, QStringLiteral("{Tab}{Enter}")); });
    RunEditCurrentClient(s.state, s.prompts, chain, nullptr);
    ASSERT_TRUE(cancelled.Finished());
    EXPECT_FALSE(shown.names.contains(QStringLiteral("frmCourtHistory")));
    EXPECT_EQ(grids, 1);
}
