// The keyboard-window kit and the input box, driven with keystrokes as staff use them.
#include "shell/KeyboardKit.h"
#include "shell/ProgramState.h"
#include "shell/ReportPaging.h"
#include "support/TestSupport.h"
#include "shell/WindowPrompts.h"
#include "shell/frmMyInputBox.h"

#include <QMessageBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include "support/WindowTestSupport.h"

namespace {

// Holds a shown, active window with one info label, one line edit registered with the kit as field
// 0, three menu choices and the kit's message panel. Every MenuChoiceClicked index is pushed onto
// clicked in arrival order. Construction ends with focus in the field, which is where each test
// starts.
struct ThreeButtons {
    // window is declared first, so it exists before the kit and the widgets parented to it, and Qt
    // deletes those children along with it.
    QWidget window;
    KeyboardKit* kit;
    QLineEdit* field;
    std::vector<int> clicked;
    ThreeButtons() {
        // The kit is parented to the window before any row is added; the helpers in the fourth
        // test are given only &window and still reach this kit.
        kit = new KeyboardKit(&window);
        auto* layout = new QVBoxLayout(&window);
        field = new QLineEdit(QStringLiteral("old value"), &window);
        field->setObjectName(QStringLiteral("txtName"));
        layout->addWidget(kit->AddInfoLabel(0, QStringLiteral("Name:")));
        layout->addWidget(field);
        // The text given here is what Prompt() returns while the field has focus, as the first
        // test checks before any Tab.
        kit->AddField(field, QStringLiteral("Type the name."), 0);
        // Lit() walks indices 0 through LastMenuChoice(), so the tests rely on these three choices
        // being numbered 0, 1 and 2.
        for (int i = 0; i < 3; ++i)
            layout->addWidget(kit->AddMenuChoice(i, QStringLiteral("Choice %1").arg(i),
                                                 QStringLiteral("Prompt %1").arg(i)));
        layout->addWidget(kit->MsgPanel());
        // Capturing this is sound because the fixture holds a QWidget, cannot be copied, and lives
        // as a test local for the whole test.
        QObject::connect(kit, &KeyboardKit::MenuChoiceClicked, [this](int i) { clicked.push_back(i); });
        window.show();
        window.activateWindow();
        // Later key clicks go to QApplication::focusWidget(), which is set only once the window is
        // active; waiting here keeps it from being null.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }
    // Which panels are lit (cyan) and which captions bold.
    std::vector<int> Lit() const {
        std::vector<int> lit;
        for (int i = 0; i <= kit->LastMenuChoice(); ++i) {
            // A panel counts as lit when its Window colour is PanelFocused; its caption must be
            // bold exactly when that holds, so colour and font cannot drift apart unnoticed.
            const bool cyan = kit->MenuPanel(i)->palette().color(QPalette::Window) ==
                              QColor::fromRgb(KeyboardKit::PanelFocused);
            const bool bold = kit->MenuChoice(i)->font().bold();
            EXPECT_EQ(cyan, bold) << "panel " << i;
            if (cyan) lit.push_back(i);
        }
        return lit;
    }
};

} // namespace

// At start no panel is lit, the info label is bold and the field's text is fully selected. Each
// Tab moves to the next choice, lights only it and shows its prompt. A fourth Tab wraps back to
// the field and unlights the row, and Backtab returns to choice 2.
TEST(KeyboardKit, TabbingLightsExactlyOnePanelAtATime) {
    ThreeButtons w;
    EXPECT_TRUE(w.Lit().empty());
    EXPECT_TRUE(w.kit->InfoLabel(0)->font().bold());
    EXPECT_EQ(w.kit->Prompt(), QStringLiteral("Type the name."));
    // Entering the field selects all its text, so the first key typed replaces "old value".
    EXPECT_EQ(w.field->selectedText(), QStringLiteral("old value"));
    for (int i = 0; i < 3; ++i) {
        // Sent to whatever has focus, not to a fixed widget, so the test follows the focus chain
        // the kit builds.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w.kit->MenuChoice(i));
        EXPECT_EQ(w.Lit(), std::vector<int>{i});
        EXPECT_EQ(w.kit->Prompt(), QStringLiteral("Prompt %1").arg(i));
    }
    // Leaving the row leaves every panel blue.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.field);
    EXPECT_TRUE(w.Lit().empty());
    QTest::keyClick(w.field, Qt::Key_Backtab);
    EXPECT_EQ(w.Lit(), std::vector<int>{2});
}

// Return, keypad Enter and Space each emit MenuChoiceClicked with the focused choice's index. The
// other keys tried neither click nor move focus.
TEST(KeyboardKit, EnterAndSpaceActLettersAndOtherKeysDoNothing) {
    ThreeButtons w;
    w.kit->MenuChoice(1)->setFocus();
    QTest::keyClick(w.kit->MenuChoice(1), Qt::Key_Return);
    QTest::keyClick(w.kit->MenuChoice(1), Qt::Key_Enter);
    QTest::keyClick(w.kit->MenuChoice(1), Qt::Key_Space);
    EXPECT_EQ(w.clicked, (std::vector<int>{1, 1, 1}));
    for (Qt::Key k : {Qt::Key_A, Qt::Key_X, Qt::Key_1, Qt::Key_Escape, Qt::Key_F1, Qt::Key_Delete})
        QTest::keyClick(w.kit->MenuChoice(1), k);
    // Still three clicks: none of the six other keys added one.
    EXPECT_EQ(w.clicked.size(), 3u);
    EXPECT_EQ(QApplication::focusWidget(), w.kit->MenuChoice(1));
}

TEST(KeyboardKit, ArrowsMoveAlongTheRowSkippingDisabled) {
    ThreeButtons w;
    // Choice 1 is disabled before any move, so it is never a stop: Down from 0 goes straight to 2.
    w.kit->MenuChoice(1)->setEnabled(false);
    w.kit->MenuChoice(0)->setFocus();
    QTest::keyClick(w.kit->MenuChoice(0), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w.kit->MenuChoice(2));
    EXPECT_EQ(w.Lit(), std::vector<int>{2});
    QTest::keyClick(w.kit->MenuChoice(2), Qt::Key_Right); // wraps round
    EXPECT_EQ(QApplication::focusWidget(), w.kit->MenuChoice(0));
    // Up from the first choice wraps to the end, again passing over disabled choice 1.
    QTest::keyClick(w.kit->MenuChoice(0), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w.kit->MenuChoice(2));
    // Arrow keys only move focus and the light; no choice fires.
    EXPECT_TRUE(w.clicked.empty());
}

// Return in a registered field emits EnterInField with that field. The free helpers are given only
// the window, yet they light, clear and bold the kit's widgets. SelectAllText acts on whatever
// widget has focus.
TEST(KeyboardKit, EnterInAFieldIsReportedAndHelpersFindTheKit) {
    ThreeButtons w;
    std::vector<QWidget*> entered;
    QObject::connect(w.kit, &KeyboardKit::EnterInField, [&](QWidget* f) { entered.push_back(f); });
    QTest::keyClick(w.field, Qt::Key_Return);
    EXPECT_EQ(entered, std::vector<QWidget*>{w.field});
    HighlightMenuChoice(&w.window, 2, 1);
    EXPECT_EQ(w.Lit(), std::vector<int>{1});
    ResetMenuChoices(&w.window, 2);
    EXPECT_TRUE(w.Lit().empty());
    ResetInfoLabels(&w.window, 0);
    EXPECT_FALSE(w.kit->InfoLabel(0)->font().bold());
    HighlightInfoLabel(&w.window, 0, 0);
    EXPECT_TRUE(w.kit->InfoLabel(0)->font().bold());
    // Deselecting first proves that SelectAllText did the selecting, not the focus change at
    // construction.
    w.field->deselect();
    SelectAllText();
    EXPECT_EQ(w.field->selectedText(), QStringLiteral("old value"));
    w.kit->MenuChoice(0)->setFocus();
    // The call has nothing to select and must return without touching anything.
    SelectAllText(); // a button has no text selection: left alone
}

// The input box, answered through the prompt service; it runs modally, so the keystrokes
// are sent once it is up.

TEST(InputBox, EmptyEntryIsRefusedWithTheMessageOfItsMode) {
    // Both modes run the same keystrokes; only the refusal text differs, giving the password
    // wording for true and the data wording for false.
    for (bool password : {true, false}) {
        WindowPrompts prompts;
    prompts.NeverShowBoxes();
        // One Ok answers the single refusal the keystrokes provoke, and AskedSoFar records it.
        prompts.QueueAnswer(PromptService::Answer::Ok);
        frmMyInputBox box(prompts);
        box.setWindowTitle(QStringLiteral("Secret Code"));
        box.PasswordInput = password;
        box.InputLength = 4;
        box.HelpMessage = QStringLiteral("Enter the code.");
        // exec() blocks in its own event loop, so the keystrokes are registered to run once the
        // modal box is up.
        WhenModalUp<frmMyInputBox>([](frmMyInputBox* b) {
            QTest::keyClick(b->txtInput(), Qt::Key_Return); // Enter moves on to Information OK
            EXPECT_EQ(QApplication::focusWidget(), b->Kit()->MenuChoice(0));
            // Choice 0 with an empty input raises the refusal, keeps the box open and sends focus
            // back to the input.
            QTest::keyClick(b->Kit()->MenuChoice(0), Qt::Key_Return); // empty: refused
            EXPECT_TRUE(b->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), b->txtInput());
            // Six letters are typed, but InputLength is 4, so only "abcd" reaches InputValue.
            QTest::keyClicks(b->txtInput(), QStringLiteral("abcdef"));
            QTest::keyClick(b->txtInput(), Qt::Key_Return);
            // Return moved focus to choice 0 again; Space on it now accepts, because the input
            // holds text.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        });
        EXPECT_EQ(box.exec(), QDialog::Accepted);
        ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
        EXPECT_EQ(prompts.AskedSoFar()[0].title, QStringLiteral("Input required"));
        EXPECT_EQ(prompts.AskedSoFar()[0].text, password ? QStringLiteral("Please enter the required password.")
                                                         : QStringLiteral("Please enter the required data."));
        EXPECT_EQ(box.InputValue, QStringLiteral("abcd")); // InputLength
        EXPECT_FALSE(box.Cancelled);
        EXPECT_FALSE(box.PasswordInput); // the next use starts plain
    }
}

// In password mode the echo is masked and HelpMessage shows in lblHelpMsg. Two Tabs from the input
// reach choice 1, and Return there rejects the box. The box is then marked Cancelled with an empty
// InputValue, even though "1234" was typed, and no question is asked.
TEST(InputBox, PasswordHidesAndCancelReportsCancelled) {
    WindowPrompts prompts;
    prompts.NeverShowBoxes();
    frmMyInputBox box(prompts);
    box.PasswordInput = true;
    box.HelpMessage = QStringLiteral("Enter the supervisor's code.");
    WhenModalUp<frmMyInputBox>([](frmMyInputBox* b) {
        EXPECT_EQ(b->txtInput()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(b->findChild<QLabel*>(QStringLiteral("lblHelpMsg"))->text(),
                  QStringLiteral("Enter the supervisor's code."));
        QTest::keyClicks(b->txtInput(), QStringLiteral("1234"));
        // The first Tab reaches choice 0; the second reaches choice 1, as checked next.
        QTest::keyClick(b->txtInput(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), b->Kit()->MenuChoice(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(box.exec(), QDialog::Rejected);
    EXPECT_TRUE(box.Cancelled);
    EXPECT_TRUE(box.InputValue.isEmpty());
    EXPECT_TRUE(prompts.AskedSoFar().empty());
}

// The report file's bytes show that trailing spaces and the lone form-feed line are kept; only the
// final newline is dropped.
TEST(KeyboardKit, ShowReportFilePutsTheReportIntoAControl) {
    QTemporaryDir station;
    ProgramState state = ProgramState::ForStation(station.path());
    WriteBytes(state.StationFile(kReportFileName), "line one  \n\f\nline two\n");
    QPlainTextEdit view;
    ShowReportFile(&view, state);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("line one  \n\f\nline two"));
}

// After Ask returns from a real QMessageBox, the window that was active before it becomes active
// again, so keystrokes reach it.
TEST(WindowPrompts, AClosedMessageBoxHandsTheKeysBackToTheWindowThatAsked) {
    QDialog owner;
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    WindowPrompts prompts; // a real message box, answered by a key
    WhenModalUp<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(prompts.Ask(QStringLiteral("Title"), QStringLiteral("Text"), PromptService::Buttons::Ok,
                          PromptService::Icon::Information),
              PromptService::Answer::Ok);
    // Reactivation can arrive after Ask has returned, so the test polls for up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }, 2000));
}
