// The answer-entry and verification windows under the offscreen platform, typed into the way
// staff type: every key goes to whatever has the focus at that moment.
#include "AnswerSheetFixtures.h"
#include "answersheet/AnswerSheetSteps.h"
#include "answersheet/AnswerSheetWindows.h"
#include "answersheet/ItemKind.h"
#include "answersheet/frmNewEntry.h"
#include "answersheet/frmVerify.h"
#include "shell/WindowPrompts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each character goes to whichever widget has the focus when it is sent, so one string may cross
// from one grid into the next partway through. A fatal assertion here returns only from Keys, not
// from the calling test.
void Keys(const QString& keys) {
    for (QChar c : keys) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "nothing has the focus";
        QTest::keyClick(target, c.toLatin1());
    }
}

void Key(Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "nothing has the focus";
        QTest::keyClick(target, key);
    }
}

// The window's message label; frmNewEntry uses the default name, while the verification tests pass
// "pnlMessage".
QString Prompt(QWidget& window, const char* name = "MsgPanel") {
    return window.findChild<QLabel*>(name)->text();
}

// The answers a sheet of the fixture bank could hold, by grid: True/False, Yes/No, Rare/Never,
// 1..4, and the two five-choice grids.
QString SheetInGridOrder() {
    // The 140 keys split 78 + 6 + 34 + 12 + 5 + 5, one block per grid: 1/2 alternating, 2/1
    // alternating, 1..4 ascending, 4..1 descending, then 1..5 and 5..1.
    QString keys;
    for (int i = 0; i < 78; ++i)
        keys += QChar('1' + i % 2);
    keys += "212121";
    for (int i = 0; i < 34; ++i)
        keys += QChar('1' + i % 4);
    for (int i = 0; i < 12; ++i)
        keys += QChar('4' - i % 4);
    keys += "12345"
            "54321";
    return keys;
}

// The station holds two stored clients; `prompts` counts beeps, records every question asked and
// answers from its queue.
struct Window : ::testing::Test {
    AnswerSheetStation station{2};
    WindowPrompts prompts;

    // Runs `staff` once the modal window is up, then the window itself.
    template <typename Run, typename Staff> void WhileOpen(Run run, Staff staff) {
        // The timer can only fire once `run` has entered the modal window's event loop, which is
        // why it is started with a zero delay before run() is called.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
            staff(modal);
            if (QApplication::activeModalWidget() == modal) { // a failed script must not hang
                ADD_FAILURE() << "the window is still open";
                static_cast<QDialog*>(modal)->done(QDialog::Rejected);
            }
        });
        timer.start(0);
        run();
    }
};

struct Grid : Window {
    std::unique_ptr<frmNewEntry> window;
    // Stops the test unless Ready() holds, and requires grid 0 to have the focus once the window
    // is shown.
    void Open() {
        window = std::make_unique<frmNewEntry>(station.state, prompts);
        ASSERT_TRUE(window->Ready());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_EQ(QApplication::focusWidget(), window->Grid(0));
    }
    // Rows are 1-based here and 0-based in the model. Column c holds the mark for answer digit c,
    // so a "2" on row 3 shows as Cell(g, 3, 2) == "X".
    QString Cell(int grid, int row, int column) {
        auto* model = window->Grid(grid)->model();
        return model->data(model->index(row - 1, column)).toString();
    }
    // Counts non-empty cells from column 1 onward over every row of every grid; column 0 is left
    // out.
    int MarkedCells() {
        int marked = 0;
        for (int g = 0; g < window->GridCount(); ++g)
            for (int row = 1; row <= window->Sheet()->RowCount(g); ++row)
                for (int c = 1; c < window->Grid(g)->model()->columnCount(); ++c)
                    marked += !Cell(g, row, c).isEmpty();
        return marked;
    }
};

} // namespace

TEST_F(Grid, ANewClientShowsNoMarkAndSavingWritesTheZerosBackUnchanged) {
    // Client 3 is added after the two stored records with all 140 answers '0'. Its bytes are taken
    // before the window opens, so saving can be shown to write them unchanged.
    station.StartNewClient();
    const QByteArray expected = station.state.Current().Bytes();
    WhileOpen([&] { RunResponseGrid(station.state, prompts, nullptr); },
              [&](QWidget* modal) {
                  auto* w = static_cast<frmNewEntry*>(modal);
                  EXPECT_EQ(w->windowTitle(), "Edit Client Responses");
                  EXPECT_EQ(w->findChild<QLabel*>("lblSection_5")->text(), "Section 6");
                  EXPECT_EQ(w->findChild<QLabel*>("lblClientName")->text(), "CLIENT 3");
                  for (int g = 0; g < w->GridCount(); ++g)
                      for (int row = 1; row <= w->Sheet()->RowCount(g); ++row)
                          for (int c = 1; c < w->Grid(g)->model()->columnCount(); ++c) {
                              auto* m = w->Grid(g)->model();
                              ASSERT_TRUE(m->data(m->index(row - 1, c)).toString().isEmpty());
                          }
                  Key(Qt::Key_Tab, 6); // past the six grids to "Save"
                  EXPECT_EQ(Prompt(*w), "SAVE data, close this window and return to Main Menu");
                  Key(Qt::Key_Return);
              });
    EXPECT_EQ(station.state.RecordCount, 3);
    // Records are 259 bytes, so the new third record starts at byte 518 and runs to the end of the
    // file.
    EXPECT_EQ(ReadBytes(station.disk.ClientFile()).mid(2 * 259), expected);
    EXPECT_EQ(prompts.BeepCount(), 0);
}

TEST_F(Grid, EachGridTakesOnlyTheDigitsOfItsKind) {
    station.StartNewClient();
    Open();
    const ResponseSheet& sheet = *window->Sheet();
    // True/False takes only 1 and 2: "3" beeps, stores nothing and leaves the cursor on row 1.
    Keys("3");
    EXPECT_EQ(prompts.BeepCount(), 1);
    EXPECT_EQ(sheet.AnswerOf(1), '0');
    EXPECT_EQ(sheet.CurrentRow(0), 1);

    struct Case {
        int tabs;
        QChar key;
        bool accepted;
    };
    // Tabs from the grid before to the grid of the kind: grids are 0 True/False, 1 Yes/No,
    // 2 Rare/Never (kind 3), 3 numbered (kind 2), 4 and 5 the five-choice kinds.
    const Case cases[] = {
        {2, '5', false}, {1, '5', false}, {1, '5', true}, {1, '5', true}, {0, '4', true}};
    // Expected beeps are tallied per case: a refused key adds one, while an accepted key adds none
    // and moves the cursor down one row.
    int beeps = prompts.BeepCount();
    // Traced: two tabs reach grid 2 and one more reaches grid 3, which both refuse 5. Grids 4 and
    // 5 take it on row 1 (items 131 and 136). The last case stays in grid 5 and puts 4 on row 2,
    // item 137.
    for (const Case& c : cases) {
        Key(Qt::Key_Tab, c.tabs);
        const int grid = sheet.ActiveGrid();
        const int row = sheet.CurrentRow(grid);
        const int item = sheet.ItemAt(grid, row);
        Keys(QString(c.key));
        beeps += c.accepted ? 0 : 1;
        EXPECT_EQ(prompts.BeepCount(), beeps) << "grid " << grid;
        EXPECT_EQ(sheet.AnswerOf(item), c.accepted ? c.key : QChar('0')) << "grid " << grid;
        EXPECT_EQ(Cell(grid, row, c.key.digitValue()), c.accepted ? "X" : "") << "grid " << grid;
        EXPECT_EQ(sheet.CurrentRow(grid), c.accepted ? row + 1 : row);
    }
    // "0" takes the mark away again.
    Key(Qt::Key_Up);
    // After the 4 was accepted the cursor sat on row 3 of grid 5, so Up brought it back to row 2,
    // item 137.
    EXPECT_EQ(Cell(5, 2, 4), "X");
    Keys("0");
    EXPECT_EQ(Cell(5, 2, 4), "");
    EXPECT_EQ(sheet.AnswerOf(137), '0');
    EXPECT_EQ(MarkedCells(), 2); // the "5" of items 131 and 136
}

TEST_F(Grid, TypingOffTheLastTrueFalseRowMovesToTheNextGridAndItsLegend) {
    station.StartNewClient();
    Open();
    EXPECT_EQ(Prompt(*window), ItemKind::Legend(0));
    // 77 keys fill rows 1 to 77 and leave the cursor on row 78, the last True/False row.
    Keys(QString(77, '1'));
    EXPECT_EQ(QApplication::focusWidget(), window->Grid(0));
    EXPECT_EQ(window->Grid(0)->TopRow(), 62); // the last 17 rows of 78 show
    // The key on row 78 is stored for item 80. With no row below, it hands the focus and the
    // legend to the Yes/No grid without a beep.
    Keys("2");
    EXPECT_EQ(QApplication::focusWidget(), window->Grid(1));
    EXPECT_EQ(Prompt(*window), "0=No answer, 1=Yes, 2=No, Tab=Next grid");
    EXPECT_EQ(window->Sheet()->AnswerOf(80), '2');
    EXPECT_EQ(Cell(0, 78, 2), "X");
    EXPECT_EQ(prompts.BeepCount(), 0);
}

TEST_F(Grid, TheViewFollowsTheCursorDownAndBackUp) {
    station.StartNewClient();
    Open();
    Keys(QString(16, '1'));
    EXPECT_EQ(window->Grid(0)->TopRow(), 1); // row 17, the last that shows
    Keys("1");
    EXPECT_EQ(window->Grid(0)->TopRow(), 17); // row 18: the row above it goes to the top
    Key(Qt::Key_Up, 2);
    // Moving up also keeps the row above the cursor at the top: cursor on row 16, top row 15.
    EXPECT_EQ(window->Grid(0)->TopRow(), 15);
    window->Grid(0)->verticalScrollBar()->setValue(40); // scrolled away with the mouse
    Key(Qt::Key_Down);
    EXPECT_EQ(window->Grid(0)->TopRow(), 16); // row 17 is brought back
}

TEST_F(Grid, MovingPastTheFirstOrLastRowOfAllBeeps) {
    station.StartNewClient();
    Open();
    // Up on the first row of the first grid has nowhere to go, so it beeps; the Left and Right
    // that follow add no beep.
    Key(Qt::Key_Up);
    EXPECT_EQ(prompts.BeepCount(), 1);
    Key(Qt::Key_Left);
    Key(Qt::Key_Right);
    EXPECT_EQ(prompts.BeepCount(), 1);
    // Five tabs from grid 0 reach grid 5, which has five rows, so four Downs reach its last row
    // without a beep.
    Key(Qt::Key_Tab, 5);
    ASSERT_EQ(QApplication::focusWidget(), window->Grid(5));
    Key(Qt::Key_Down, 4);
    EXPECT_EQ(prompts.BeepCount(), 1);
    Key(Qt::Key_Down);
    EXPECT_EQ(prompts.BeepCount(), 2);
    Keys("3"); // typed on the last row of all: stored, the row stays, a beep
    EXPECT_EQ(prompts.BeepCount(), 3);
    EXPECT_EQ(window->Sheet()->AnswerOf(140), '3');
    EXPECT_EQ(window->Sheet()->CurrentRow(5), 5);
    // Up from row 1 of a grid goes to the last row of the grid before it.
    Key(Qt::Key_Up, 5);
    // Four Ups reach row 1, and the fifth crosses into grid 4 at its last row, row 5.
    EXPECT_EQ(QApplication::focusWidget(), window->Grid(4));
    EXPECT_EQ(window->Sheet()->CurrentRow(4), 5);
}

TEST_F(Grid, CancelWhileEditingLeavesTheFileAndTheRecordAlone) {
    // Stored client 2 is edited rather than a new one; the file and the record are captured so
    // Cancel can be shown to change neither.
    station.state.CurrentClient = 2;
    station.state.EditMode = true;
    const QByteArray file = ReadBytes(station.disk.ClientFile());
    const ClientRecord before = station.state.Current();
    WhileOpen([&] { RunResponseGrid(station.state, prompts, nullptr); },
              [&](QWidget* w) {
                  Keys("2222");
                  Key(Qt::Key_Tab, 7); // the grids, "Save", "Cancel"
                  EXPECT_EQ(Prompt(*w), "DISCARD data, close this window and return to Main Menu");
                  Key(Qt::Key_Return);
              });
    EXPECT_EQ(ReadBytes(station.disk.ClientFile()), file);
    EXPECT_EQ(station.state.Current(), before);
    // Cancel clears StepAccepted, so a calling chain goes no further, and it also turns EditMode
    // off.
    EXPECT_FALSE(station.state.StepAccepted);
    EXPECT_FALSE(station.state.EditMode);
}

TEST_F(Grid, CancelForANewClientForgetsItAndEscapeDoesNotCancel) {
    station.StartNewClient();
    const QByteArray file = ReadBytes(station.disk.ClientFile());
    WhileOpen([&] { RunResponseGrid(station.state, prompts, nullptr); },
              [&](QWidget*) {
                  // "1" and "2" are both valid True/False keys, so the single beep counted below
                  // comes from Escape alone.
                  Keys("12");
                  Key(Qt::Key_Escape); // refused like any other key, nothing is lost
                  EXPECT_EQ(prompts.BeepCount(), 1);
                  ASSERT_NE(QApplication::activeModalWidget(), nullptr);
                  // Seven tabs pass the six grids and Save; Space then presses Cancel.
                  Key(Qt::Key_Tab, 7);
                  Key(Qt::Key_Space);
              });
    // Cancelling a new client moves the current client back to 1, leaves slot 3 of the table blank
    // and leaves the file unchanged.
    EXPECT_EQ(station.state.CurrentClient, 1);
    EXPECT_TRUE(station.state.ClientTable[3].IsBlank());
    EXPECT_EQ(ReadBytes(station.disk.ClientFile()), file);
}

TEST_F(Grid, ScannedAnswersEndingInBlanksWarnOnceAndShowNoMark) {
    station.state.CurrentClient = 1;
    station.state.EditMode = true;
    station.state.ScanEditMode = true;
    // Only 135 answers are stored while scanning edit mode is on, so items 136 to 140 are blank.
    // The queued Ok answers the single warning that Open raises.
    station.state.Current().Set(Field::Answers, QString(135, '1'));
    prompts.QueueAnswer(PromptService::Answer::Ok);
    Open();
    ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
    EXPECT_EQ(prompts.AskedSoFar()[0].title, "Scanned Answers Warning");
    EXPECT_EQ(prompts.AskedSoFar()[0].text,
              "Scanned answers being populated for editing but\rsome answers did not scan "
              "correctly.\rCheck responses carefully.");
    EXPECT_EQ(Cell(5, 1, 1), "");  // item 136
    EXPECT_EQ(Cell(4, 5, 1), "X"); // item 135
    // The sheet reads the five missing answers as '0', which gives 140 characters.
    EXPECT_EQ(window->Sheet()->Answers(), QString(135, '1') + "00000");
}

TEST_F(Grid, AStoredCodeWithoutAColumnShowsUntilItIsRetyped) {
    station.state.CurrentClient = 1;
    station.state.EditMode = true;
    QString answers(140, '1');
    // Item 2 sits on a True/False row, whose grid has no column for 4.
    answers[1] = '4';
    station.state.Current().Set(Field::Answers, answers);
    Open();
    // A code without a column is shown as its digit in each answer column of the row, instead of
    // as an X.
    EXPECT_EQ(Cell(0, 2, 1), "4");
    EXPECT_EQ(Cell(0, 2, 2), "4");
    // "2" answers row 1 and moves the cursor to row 2; Down then leaves row 2 untouched.
    Keys("2");
    Key(Qt::Key_Down); // row 2 is a normal row again: still flagged
    EXPECT_EQ(Cell(0, 2, 1), "4");
    Key(Qt::Key_Up);
    // Back on row 2, a valid key replaces the stored 4, and the row then shows an ordinary mark.
    Keys("2");
    EXPECT_EQ(Cell(0, 2, 1), "");
    EXPECT_EQ(Cell(0, 2, 2), "X");
}

TEST_F(Grid, ABankThatCannotLayOutTheGridsIsReportedAndEndsTheStep) {
    station.StartNewClient();
    // No bank exists at this path; the queued Ok closes the error message that RunResponseGrid
    // shows.
    station.state.QuestionBankPath = station.stationDir.path() + "/missing.db";
    prompts.QueueAnswer(PromptService::Answer::Ok);
    RunResponseGrid(station.state, prompts, nullptr);
    ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
    EXPECT_EQ(prompts.AskedSoFar()[0].title, "Question Bank Error");
    EXPECT_FALSE(station.state.StepAccepted);
    // The step ends not accepted, and the current client falls back to 1, as with Cancel for a new
    // client.
    EXPECT_EQ(station.state.CurrentClient, 1);
}

// The paper sheet typed at once into a new client's grids, saved, and the record on disk byte
// for byte; then reopened as Edit Current Client does, showing every answer.
TEST_F(Grid, APaperSheetTypedInFullIsSavedByteForByteAndReopens) {
    station.StartNewClient();
    ClientRecord expected = station.state.Current();
    // The keys follow the grids' order rather than item numbers, so the expected answers are
    // filled in below from each grid's item list.
    const QString keys = SheetInGridOrder();
    WhileOpen([&] { RunResponseGrid(station.state, prompts, nullptr); },
              [&](QWidget* w) {
                  auto* window = static_cast<frmNewEntry*>(w);
                  Keys(keys);
                  // The items in the order the grids hold them get the keys in typing order.
                  int k = 0;
                  for (int g = 0; g < window->GridCount(); ++g)
                      for (int item : window->Sheet()->Grid(g).items)
                          expected.SetAnswer(item, keys[k++]);
                  EXPECT_EQ(prompts.BeepCount(), 1); // typed on the last row of all
                  // One Tab from grid 5 reaches Save, and Return saves and closes.
                  Key(Qt::Key_Tab);
                  Key(Qt::Key_Return);
              });
    ASSERT_EQ(station.state.RecordCount, 3);
    EXPECT_EQ(ReadBytes(station.disk.ClientFile()).mid(2 * 259), expected.Bytes());
    EXPECT_EQ(station.state.ClientTable[3], expected);

    // Reopening in edit mode loads the saved answers back, one mark per item.
    station.state.EditMode = true;
    Open();
    EXPECT_EQ(MarkedCells(), 140);
    EXPECT_EQ(Cell(1, 1, 2), "X"); // item 5, Yes/No, typed "2"
    EXPECT_EQ(Cell(5, 5, 1), "X"); // item 140, typed "1"
}

namespace {
// A plausible sheet: "1"/"2" in the first section, "1".."4" after it.
QString Sheet() {
    // Item n gets '1' + n % 2 up to item 84 and '1' + n % 4 after it. For example, item 1 gets
    // '2', 84 gets '1', 85 gets '2' and 88 gets '1'. No item gets '0' or '5'.
    QString s;
    for (int n = 1; n <= 140; ++n)
        s += QChar('1' + (n <= 84 ? n % 2 : n % 4));
    return s;
}

struct Verify : Window {
    // Client 2's stored answers become Sheet() and are written to disk, so each verification test
    // compares a second typing against a known record.
    Verify() {
        station.state.CurrentClient = 2;
        station.state.Current().Set(Field::Answers, Sheet());
        PutClientRecord(station.state, 2);
    }
    std::unique_ptr<frmVerify> window;
    void Open() {
        window = std::make_unique<frmVerify>(station.state, prompts);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_EQ(QApplication::focusWidget()->objectName(), "txtCurQuestion");
    }
    QString Text(const char* name) {
        if (auto* label = window->findChild<QLabel*>(name)) return label->text();
        return window->findChild<QLineEdit*>(name)->text();
    }
    bool PreviousShown() { return window->findChild<QGroupBox*>("frPrevQuestion")->isVisible(); }
    // Record 2 starts at byte 259, and its answers occupy 140 bytes from offset 117 inside the
    // record.
    QByteArray StoredOnDisk() { return ReadBytes(station.disk.ClientFile()).mid(259 + 117, 140); }
};
} // namespace

TEST_F(Verify, KeysAllowedPerSectionAndBackspace) {
    Open();
    EXPECT_EQ(window->windowTitle(), "Test Data Input Verification");
    EXPECT_EQ(Prompt(*window, "pnlMessage"),
              "Enter response data from answer sheet. Press Backspace for previous question.");
    EXPECT_EQ(Text("lblCurQuestion"), "Question #1");
    EXPECT_FALSE(PreviousShown());
    // Backspace on question 1 has no previous question to go to, so it beeps.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(prompts.BeepCount(), 1);
    Keys("2");
    EXPECT_TRUE(PreviousShown());
    EXPECT_EQ(Text("lblPrevQuestion"), "Question #1");
    EXPECT_EQ(Text("txtPrevQuestion"), "2");
    EXPECT_EQ(Text("txtCurQuestion"), ""); // emptied when the key is released
    // Backspace after one answer steps back to question 1 and hides the previous-answer box.
    Key(Qt::Key_Backspace);
    EXPECT_FALSE(PreviousShown());
    EXPECT_EQ(Text("lblCurQuestion"), "Question #1");
    Keys(Sheet().left(9));
    EXPECT_EQ(Text("lblCurQuestion"), "Question #10");
    // Question 10 is in the first section, which takes only 1 and 2, so "3", "5" and "a" each
    // beep. The count goes from 1 to 4 and the question stays the same.
    Keys("35a");
    EXPECT_EQ(prompts.BeepCount(), 4);
    EXPECT_EQ(Text("lblCurQuestion"), "Question #10");
    Keys(Sheet().mid(9, 90));
    EXPECT_EQ(Text("lblCurQuestion"), "Question #100");
    // Question 100 takes 1..4: "5" beeps (count 5) and the "3" that follows is accepted.
    Keys("5");
    EXPECT_EQ(prompts.BeepCount(), 5);
    Keys("3");
    EXPECT_EQ(Text("lblCurQuestion"), "Question #101");
    EXPECT_EQ(Text("txtPrevQuestion"), "3");
    EXPECT_TRUE(prompts.AskedSoFar().empty());
}

TEST_F(Verify, IdenticalTypingNeedsNoCorrectionsAndKeepsTheRecord) {
    const QByteArray file = ReadBytes(station.disk.ClientFile());
    // The single queued Ok answers the completion message, since no correction pass is needed.
    prompts.QueueAnswer(PromptService::Answer::Ok);
    WhileOpen([&] { RunVerify(station.state, prompts, nullptr); },
              [&](QWidget*) { Keys(Sheet()); });
    ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
    EXPECT_EQ(prompts.AskedSoFar()[0].title, "Data Verification.");
    EXPECT_EQ(prompts.AskedSoFar()[0].text, "Data Verification complete. No corrections needed.");
    EXPECT_EQ(ReadBytes(station.disk.ClientFile()), file);
    EXPECT_EQ(prompts.BeepCount(), 0);
}

TEST_F(Verify, ThreeDifferingItemsAreTypedAgainInAscendingOrder) {
    QString second = Sheet();
    // The items are changed in the order 90, 3, 140 but are asked in ascending order below; '0' is
    // accepted as a typed key here.
    for (int item : {90, 3, 140})
        second[item - 1] = '0';
    prompts.QueueAnswer(PromptService::Answer::Ok);
    prompts.QueueAnswer(PromptService::Answer::Ok);
    QStringList asked;
    WhileOpen([&] { RunVerify(station.state, prompts, nullptr); },
              [&](QWidget* w) {
                  Keys(second);
                  ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
                  EXPECT_EQ(prompts.AskedSoFar()[0].title, "Data Corrections");
                  EXPECT_EQ(prompts.AskedSoFar()[0].text,
                            "Data Correction needed. Please correct the following questions.");
                  auto* current = w->findChild<QLabel*>("lblCurQuestion");
                  for (QChar key : QString("244")) {
                      // Each question label is read just before its correction is typed, so
                      // `asked` records the order of the correction pass.
                      asked << current->text();
                      Keys(QString(key));
                  }
              });
    EXPECT_EQ(asked, QStringList({"Question #3", "Question #90", "Question #140"}));
    ASSERT_EQ(prompts.AskedSoFar().size(), 2u);
    EXPECT_EQ(prompts.AskedSoFar()[1].title, "Data Verification");
    EXPECT_EQ(prompts.AskedSoFar()[1].text, "Data Verification complete.");
    QString final = second;
    // The retyped digit wins over both typings. Item 3 stays '2' as stored, item 90 goes from
    // stored '3' to '4', and item 140 goes from '1' to '4'.
    final[2] = '2';
    final[89] = '4';
    final[139] = '4';
    EXPECT_EQ(StoredOnDisk(), final.toLatin1());
    EXPECT_EQ(station.state.Current().Get(Field::Answers), final);
}

TEST_F(Verify, BlanksAtTheEndOfTheStoredAnswersCountAsDifferent) {
    // Only 138 answers are stored, so items 139 and 140 are blank and differ from any typed key.
    station.state.Current().Set(Field::Answers, Sheet().left(138));
    prompts.QueueAnswer(PromptService::Answer::Ok);
    prompts.QueueAnswer(PromptService::Answer::Ok);
    WhileOpen([&] { RunVerify(station.state, prompts, nullptr); },
              [&](QWidget* w) {
                  Keys(Sheet());
                  // The correction pass starts at the first differing item, 139.
                  EXPECT_EQ(w->findChild<QLabel*>("lblCurQuestion")->text(), "Question #139");
                  Keys(Sheet().right(2));
              });
    EXPECT_EQ(StoredOnDisk(), Sheet().toLatin1());
}

TEST_F(Verify, CancelInTheCorrectionPassWritesNothing) {
    const QByteArray file = ReadBytes(station.disk.ClientFile());
    const ClientRecord before = station.state.Current();
    prompts.QueueAnswer(PromptService::Answer::Ok);
    WhileOpen([&] { RunVerify(station.state, prompts, nullptr); },
              [&](QWidget* w) {
                  // Sheet() holds no '0', so every item differs and the correction pass opens
                  // after the Ok.
                  Keys(QString(140, '0'));
                  // Tab moves the focus from the entry box to the control whose prompt offers to
                  // cancel.
                  Key(Qt::Key_Tab);
                  EXPECT_EQ(Prompt(*w, "pnlMessage"),
                            "Press Enter to Cancel Data Verification and return to Main Menu");
                  Keys("1"); // swallowed by the button
                  Key(Qt::Key_Return);
              });
    EXPECT_EQ(ReadBytes(station.disk.ClientFile()), file);
    EXPECT_EQ(station.state.Current(), before);
}

// A write that fails (a write-protected disk) loses nothing: staff are told, the window stays
// open with every answer, and Save works once the disk takes writes again.
TEST_F(Grid, AFailedSaveKeepsTheWindowAndItsAnswers) {
    // A mounted disk that can be switched to read-only; without one, the test fails on stations
    // that require services and is skipped elsewhere.
    MountedDisk mount(64);
    if (!mount.Available()) {
        if (ServicesRequired()) FAIL() << "a tmpfs mount is needed";
        GTEST_SKIP() << "needs root to mount a read-only disk";
    }
    const QString diskPath = mount.Path() + "/disk";
    // A fresh data disk with no clients replaces the fixture disk. The client table and disk
    // serial are reread from it, so the new client goes to slot 1.
    InitDataDisk(diskPath, 'A');
    station.state.DataDiskPath = diskPath;
    station.state.ClientFilePath = diskPath + "/DATA401.QOR";
    LoadClientTable(station.state);
    ScriptedPrompts quiet;
    station.state.StartDiskSerial = ReadDiskSerial(station.state, quiet);
    station.StartNewClient();
    ASSERT_TRUE(mount.SetReadOnly(true));
    // Cancel answers the write-error message that the failed save raises.
    prompts.QueueAnswer(PromptService::Answer::Cancel);
    WhileOpen([&] { RunResponseGrid(station.state, prompts, nullptr); },
              [&](QWidget* w) {
                  Keys("2121");
                  Key(Qt::Key_Tab, 6);
                  Key(Qt::Key_Return);
                  ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
                  EXPECT_EQ(prompts.AskedSoFar()[0].title, "Data Disk Write Error");
                  // After the failure the window is still modal, no record has been added, and the
                  // focus is back on Save (cmdMenuChoice_0).
                  ASSERT_EQ(QApplication::activeModalWidget(), w);
                  EXPECT_EQ(station.state.RecordCount, 0);
                  EXPECT_EQ(QApplication::focusWidget()->objectName(), "cmdMenuChoice_0");
                  // Once writes work again, Return on Save succeeds with the answers typed before
                  // the failure.
                  ASSERT_TRUE(mount.SetReadOnly(false));
                  Key(Qt::Key_Return);
              });
    ASSERT_EQ(station.state.RecordCount, 1);
    // These are the first six stored answers: the four typed keys, then '0' for the items that
    // were not typed.
    EXPECT_EQ(ReadBytes(station.state.ClientFilePath).mid(117, 6), "212100");
}
