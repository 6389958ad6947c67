// The language window and the presentation window, driven by keys under the offscreen
// platform, on a real data disk and a real question bank.
#include "AdminFixtures.h"
#include "administration/OnScreenTest.h"
#include "administration/PresentationTexts.h"
#include "administration/frmPresentQA.h"
#include "administration/frmSelectLanguage.h"
#include "shell/ClientFile.h"
#include "shell/WindowPrompts.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QGroupBox>
#include <QLabel>
#include <QTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace T = PresentationTexts;
using A = PromptService::Answer;

namespace {

// Finds choice slot i by object name; returns null when no such button exists.
QPushButton* Button(QWidget* w, int i) { return w->findChild<QPushButton*>(QStringLiteral("cmdMenuChoice_%1").arg(i)); }
QString Prompt(QWidget* w) { return w->findChild<QLabel*>("MsgPanel")->text(); }

// Sends the key to whichever widget has the focus. ASSERT_NE in a void helper returns only from
// the helper, so the calling test goes on after recording the failure.
void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "nothing has the focus";
    QTest::keyClick(target, Qt::Key(key), mods);
}

// A real frmPresentQA on a NewClientStation and a fixture bank. `device` sets whether the player
// reports a sound device, and `sound` whether the recordings exist.
struct PresentationWindow {
    explicit PresentationWindow(const QString& language = "English", bool sound = true, QSize size = {1024, 768},
                                bool device = true) {
        player.available = device;
        if (sound) MakeFixtureSoundFolder(station.state.SoundRootPath, language);
        window = std::make_unique<frmPresentQA>(station.state, prompts, player, LoadTestItems(bank.path, language),
                                                language);
        window->resize(size);
        window->show();
        // Lets the window activate, which puts up the general instructions.
        QApplication::processEvents(); // activation: the general instructions
    }
    QWidget* W() { return window.get(); }
    QWidget* Focus() { return QApplication::focusWidget(); }
    QString FocusName() { return Focus() ? Focus()->objectName() : QString(); }
    bool InstructionsShown() { return W()->findChild<QGroupBox*>("fraInstructions")->isVisible(); }
    // Enter on instruction screens, Down + Enter on items (row 0), until `item` is on screen.
    void AnswerUpTo(int item) {
        // The cap of 400 keys turns a stuck window into a failed test instead of a hang. 140 items
        // plus the instruction screens need far fewer.
        for (int guard = 0; guard < 400; ++guard) {
            // Stops once the presentation is completed or abandoned.
            if (window->Course().Result() != Presentation::Outcome::Running) return;
            if (InstructionsShown()) {
                Key(Qt::Key_Return);
                continue;
            }
            if (window->Course().CurrentItem() >= item) return;
            // On the statement, Down moves the focus to row 0 first, so the following Enter
            // selects that choice.
            if (FocusName() == "txtQuestion") Key(Qt::Key_Down);
            Key(Qt::Key_Return);
        }
    }
    NewClientStation station;
    FixtureBank bank;
    WindowPrompts prompts;
    ListeningPlayer player;
    std::unique_ptr<frmPresentQA> window;
};

} // namespace

// Two language tables show buttons 0 and 1, hide slot 2 and keep slot 3 for Cancel. Down from
// Spanish goes straight to Cancel, and Up then Enter picks Spanish.
TEST(frmSelectLanguage, OffersTheBanksLanguages) {
    FixtureBank bank({"English", "Spanish"});
    NewClientStation station;
    station.state.QuestionBankPath = bank.path;
    frmSelectLanguage w(station.state);
    EXPECT_EQ(w.windowTitle(), "Select Presentation Language");
    EXPECT_EQ(w.LanguageCount(), 2);
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(Button(&w, 0)->isVisible());
    EXPECT_TRUE(Button(&w, 1)->isVisible());
    EXPECT_FALSE(Button(&w, 2)->isVisible());
    EXPECT_EQ(Button(&w, 3)->text(), "Cancel Presentation");
    EXPECT_EQ(QApplication::focusWidget(), Button(&w, 0));
    EXPECT_EQ(Prompt(&w), "Present in English");
    Key(Qt::Key_Down);
    EXPECT_EQ(Prompt(&w), "Present in Spanish");
    Key(Qt::Key_Down);
    EXPECT_EQ(Prompt(&w), "Cancel presentation"); // the hidden slot is skipped
    Key(Qt::Key_Up);
    Key(Qt::Key_Return);
    EXPECT_EQ(w.Language(), "Spanish");
    EXPECT_TRUE(station.state.StepAccepted);
    EXPECT_FALSE(w.isVisible());
}

// Cancel on a new client blanks slot 3 and moves back to client 1. In edit mode the record and
// slot 3 stay as they were.
TEST(frmSelectLanguage, CancelClearsANewClientOnly) {
    for (bool editing : {false, true}) {
        FixtureBank bank;
        NewClientStation station;
        station.state.QuestionBankPath = bank.path;
        station.state.EditMode = editing;
        const ClientRecord before = station.state.Current();
        frmSelectLanguage w(station.state);
        w.LanguageCount();
        w.show();
        QApplication::processEvents();
        Button(&w, 3)->setFocus();
        Key(Qt::Key_Return);
        EXPECT_FALSE(station.state.StepAccepted);
        if (editing) {
            EXPECT_EQ(station.state.ClientTable[3], before);
            EXPECT_EQ(station.state.CurrentClient, 3);
        } else {
            EXPECT_TRUE(station.state.ClientTable[3].IsBlank());
            EXPECT_EQ(station.state.CurrentClient, 1);
        }
    }
}

// Instructions are dismissed by Enter or Tab, and keys on them do nothing. Then choice navigation,
// audio replay and selection by key and by click.
TEST(frmPresentQA, KeysThroughInstructionsAndItems) {
    PresentationWindow p;
    EXPECT_EQ(p.W()->windowTitle(), "Question Presentation");
    EXPECT_EQ(p.FocusName(), "txtInstructions");
    EXPECT_EQ(Prompt(p.W()), "When ready press Enter to continue.");
    // F10 and a letter on an instruction screen neither beep nor move on.
    Key(Qt::Key_F10); // nothing on an instruction screen
    Key(Qt::Key_A);
    EXPECT_EQ(p.prompts.BeepCount(), 0);
    EXPECT_TRUE(p.InstructionsShown());
    Key(Qt::Key_Return);
    EXPECT_TRUE(p.W()->findChild<QTextEdit*>("txtInstructions")->toPlainText().startsWith("Section 1\n"));
    Key(Qt::Key_Tab); // Tab dismisses as Enter does
    EXPECT_FALSE(p.InstructionsShown());
    EXPECT_EQ(p.FocusName(), "txtQuestion");
    EXPECT_EQ(p.W()->findChild<QTextEdit*>("txtQuestion")->toPlainText(),
              "1. Statement number 1 about the client's situation and habits");
    EXPECT_EQ(p.W()->findChild<QTextEdit*>("txtQuestion")->palette().color(QPalette::Base), QColor(0, 255, 255));

    // F10 on item 1 beeps and changes nothing.
    Key(Qt::Key_F10);
    EXPECT_EQ(p.prompts.BeepCount(), 1);
    EXPECT_EQ(p.window->Course().CurrentItem(), 1);

    // An item with two choices: rows 2-4 can neither be seen nor reached.
    EXPECT_FALSE(Button(p.W(), 2)->isVisible());
    // Down from the statement focuses row 0 and plays its choice recording.
    Key(Qt::Key_Down);
    EXPECT_EQ(p.Focus(), Button(p.W(), 0));
    EXPECT_EQ(p.player.Names().last(), "E001A1.wav");
    // On a two-choice item, Down and Tab only ever land on rows 0 and 1.
    for (int i = 0; i < 4; ++i) {
        Key(Qt::Key_Down);
        EXPECT_TRUE(p.Focus() == Button(p.W(), 0) || p.Focus() == Button(p.W(), 1));
        Key(Qt::Key_Tab);
        EXPECT_TRUE(p.Focus() == Button(p.W(), 0) || p.Focus() == Button(p.W(), 1));
    }
    Button(p.W(), 0)->setFocus();
    EXPECT_EQ(Prompt(p.W()), "Press Enter to select this answer. Press Tab or Arrows to hear question again.");
    EXPECT_TRUE(p.W()->findChild<QLabel*>("txtButtonText_0")->font().bold());
    Key(Qt::Key_Up); // from row 0 back to the question, which is heard again
    EXPECT_EQ(p.FocusName(), "txtQuestion");
    EXPECT_EQ(p.player.Names().last(), "E001Q.wav");
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    // Row 1 is answer 2: stored answers count from 1.
    Key(Qt::Key_Space); // Space selects too
    EXPECT_EQ(p.window->Course().Answer(1), 2);
    EXPECT_EQ(p.window->Course().CurrentItem(), 2);
    EXPECT_EQ(p.FocusName(), "txtQuestion");
    EXPECT_EQ(p.player.Names().last(), "E002Q.wav");

    // A click on a choice text selects that answer, as a click on its button does.
    auto* text = p.W()->findChild<QLabel*>("txtButtonText_1");
    // The label's geometry is in its parent's coordinates, so the click goes to the parent at the
    // label's centre.
    QTest::mouseClick(text->parentWidget(), Qt::LeftButton, {}, text->geometry().center());
    EXPECT_EQ(p.window->Course().Answer(2), 2);
    EXPECT_EQ(p.window->Course().CurrentItem(), 3);
}

// Crossing into section 2 at item 85 shows one Presentation Note. F10 there goes back without
// instructions. At item 120 the hidden third choice is skipped.
TEST(frmPresentQA, BackFromSectionTwoAndTheHiddenThirdChoice) {
    PresentationWindow p;
    p.prompts.QueueAnswer(A::Ok);
    p.AnswerUpTo(85);
    ASSERT_EQ(p.window->Course().CurrentItem(), 85);
    ASSERT_EQ(p.prompts.AskedSoFar().size(), 1u);
    EXPECT_EQ(p.prompts.AskedSoFar()[0].title, "Presentation Note");

    Key(Qt::Key_F10); // shows 84 without the section 2 instructions
    EXPECT_EQ(p.window->Course().CurrentItem(), 84);
    EXPECT_FALSE(p.InstructionsShown());
    EXPECT_EQ(p.FocusName(), "txtQuestion");

    p.prompts.QueueAnswer(A::Ok);
    Key(Qt::Key_Down);
    // Answering 84 again crosses the boundary again, so the note, the section 2 instructions and
    // Inst2.wav all come back.
    Key(Qt::Key_Return); // answering 84 again: the note and the instructions again
    EXPECT_EQ(p.prompts.AskedSoFar().size(), 2u);
    EXPECT_TRUE(p.InstructionsShown());
    EXPECT_TRUE(p.W()->findChild<QTextEdit*>("txtInstructions")->toPlainText().startsWith("Section 2\n"));
    EXPECT_EQ(p.player.Names().last(), "Inst2.wav");

    p.prompts.QueueAnswer(A::Ok);
    p.AnswerUpTo(120);
    ASSERT_EQ(p.window->Course().CurrentItem(), 120);
    EXPECT_FALSE(Button(p.W(), 2)->isVisible());
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    // Question, row 0, row 1, then row 3: hidden row 2 is skipped.
    Key(Qt::Key_Down); // the third visible button
    EXPECT_EQ(p.Focus(), Button(p.W(), 3));
    Key(Qt::Key_Return);
    // Row 3 stores answer 4.
    EXPECT_EQ(p.window->Course().Answer(120), 4);
}

TEST(frmPresentQA, AbandonDuringInstructions) {
    PresentationWindow p;
    const QByteArray file = p.station.ClientFileBytes();
    // Shift+Alt+F10 abandons even on the first instruction screen. The new client is cleared and
    // nothing reaches the client file.
    Key(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_FALSE(p.W()->isVisible());
    EXPECT_EQ(p.window->Course().Result(), Presentation::Outcome::Abandoned);
    EXPECT_TRUE(p.station.state.ClientTable[3].IsBlank());
    EXPECT_EQ(p.station.state.CurrentClient, 1);
    EXPECT_TRUE(p.station.state.StepAccepted);
    EXPECT_EQ(p.station.ClientFileBytes(), file);
}

TEST(frmPresentQA, SoundOffChangesTheEnglishPrompt) {
    // With no device the prompt drops its sentence about hearing the question, and nothing is
    // played.
    PresentationWindow p("English", true, {1024, 768}, false); // no sound device
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Key(Qt::Key_Down);
    EXPECT_EQ(Prompt(p.W()), "Press Enter to select this answer.");
    EXPECT_TRUE(p.player.played.empty());
}

// A complete Spanish run by keys. Three notes are queued, for the section ends and completion, and
// the two note titles differ in their accent.
TEST(frmPresentQA, FullRunByKeysWritesTheRecord) {
    PresentationWindow p("Spanish");
    EXPECT_EQ(p.W()->windowTitle(), "Presentación de preguntas");
    for (int i = 0; i < 3; ++i) p.prompts.QueueAnswer(A::Ok);
    // Item 141 never comes up, so this runs until the presentation stops being Running.
    p.AnswerUpTo(141);
    EXPECT_EQ(p.window->Course().Result(), Presentation::Outcome::Completed);
    EXPECT_FALSE(p.W()->isVisible());
    ASSERT_EQ(p.prompts.AskedSoFar().size(), 3u);
    EXPECT_EQ(p.prompts.AskedSoFar()[0].title, "Nota de Presentación");
    EXPECT_EQ(p.prompts.AskedSoFar()[2].title, "Nota de Presentacion");
    ProgramState reread = p.station.state;
    LoadClientTable(reread);
    EXPECT_EQ(reread.RecordCount, 3);
    // Row 0 on every item stores '1' for all 140 answers.
    EXPECT_EQ(reread.ClientTable[3].Get(Field::Answers), QString(140, '1'));
    EXPECT_FALSE(QFile::exists(TestProgressFile::PathIn(p.station.state.StationDir)));
}

// Every Spanish and English text shows whole, at a small and a large window, and the statement
// grows with the window.
TEST(frmPresentQA, TextsFitAndScaleWithTheWindow) {
    // Sizes form the outer loop. smallPx ends up holding the English value at 800×600, and both
    // languages at 1280×1024 must exceed it.
    int smallPx = 0;
    for (QSize size : {QSize(800, 600), QSize(1280, 1024)}) {
        for (const char* language : {"Spanish", "English"}) {
            PresentationWindow p(language, false, size);
            auto* instructions = p.W()->findChild<QTextEdit*>("txtInstructions");
            for (int s = 0; s <= 3; ++s) {
                p.window->ShowInstructions(T::Instructions(s, T::IsSpanish(language)));
                QApplication::processEvents();
                // A scroll-bar maximum of 0 means the whole text fits without scrolling.
                EXPECT_EQ(instructions->verticalScrollBar()->maximum(), 0) << language << " section " << s;
                EXPECT_GE(instructions->font().pixelSize(), 12);
            }
            p.prompts.QueueAnswer(A::Ok);
            // Item 86 shows four rated choices, the longest choice texts.
            p.AnswerUpTo(86);
            QApplication::processEvents();
            auto* question = p.W()->findChild<QTextEdit*>("txtQuestion");
            EXPECT_EQ(question->verticalScrollBar()->maximum(), 0);
            for (int i = 0; i < 4; ++i) {
                auto* label = p.W()->findChild<QLabel*>(QStringLiteral("txtButtonText_%1").arg(i));
                // The height the wrapped text needs at the label's width must fit within the
                // label.
                EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
            }
            if (size.height() == 600) smallPx = question->font().pixelSize();
            else EXPECT_GT(question->font().pixelSize(), smallPx);
        }
    }
}

// A bank with only "Spanish": no language window, the test in Spanish.
TEST(RunOnScreenTest, OneLanguageGoesStraightToTheTest) {
    FixtureBank bank({"Spanish"});
    NewClientStation station;
    station.state.QuestionBankPath = bank.path;
    WindowPrompts prompts;
    prompts.QueueAnswer(A::Ok); // "Press the Enter key to begin the test."
    ListeningPlayer player;
    QString caption;
    QTimer poll;
    // RunOnScreenTest runs its own modal loop, so this timer acts from inside it. It finds the
    // visible presentation, records its title and abandons with Shift+Alt+F10.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        frmPresentQA* w = nullptr; // the modal presentation (not "active" offscreen until activated)
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmPresentQA*>(t); p && p->isVisible()) w = p;
        if (!w) return;
        caption = w->windowTitle();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
    });
    poll.start(20);
    bool began = false;
    EXPECT_TRUE(RunOnScreenTest(station.state, prompts, nullptr, [&] { began = true; }, &player));
    poll.stop();
    EXPECT_TRUE(began);
    EXPECT_EQ(caption, "Presentación de preguntas");
    ASSERT_FALSE(prompts.AskedSoFar().empty());
    EXPECT_EQ(prompts.AskedSoFar()[0].title, "QOR-II");
    EXPECT_EQ(prompts.AskedSoFar()[0].text, "Press the Enter key to begin the test.");
}

// Two bank problems: a file that does not exist, and a bank whose last row was removed. Each gives
// one Question Bank Error before anything changes.
TEST(RunOnScreenTest, ABankProblemStopsBeforeTheClientStarts) {
    QTemporaryDir dir;
    // Dropping the last row leaves 139 items, which the check reports.
    FixtureBank bank({"English"}, [](const QString&, QStringList& rows) { rows.removeLast(); });
    for (const QString& path : {dir.path() + "/qor2.db", bank.path}) {
        NewClientStation station;
        station.state.QuestionBankPath = path;
        const QByteArray file = station.ClientFileBytes();
        WindowPrompts prompts;
        prompts.QueueAnswer(A::Ok);
        ListeningPlayer player;
        EXPECT_FALSE(RunOnScreenTest(station.state, prompts, nullptr, {}, &player));
        ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
        EXPECT_EQ(prompts.AskedSoFar()[0].title, "Question Bank Error");
        EXPECT_TRUE(prompts.AskedSoFar()[0].text.contains(path == bank.path
                                                               ? "number 139 instead of 140"
                                                               : "is missing"))
            << prompts.AskedSoFar()[0].text.toStdString();
        EXPECT_TRUE(station.state.ClientTable[3].IsBlank());
        EXPECT_EQ(station.ClientFileBytes(), file);
    }
}

// The station is killed in the middle of a test; at the next start staff resume it behind the
// secret code, the client finishes, and the whole answer string reaches the data disk.
TEST(InterruptedTest, KilledStationResumesWhereItStopped) {
    NewClientStation station;
    FixtureBank bank({"English"});
    station.state.QuestionBankPath = bank.path;
    QProcess child;
    // The child program is expected beside the test binary. It takes the test to item 100 by keys,
    // then prints a line.
    child.start(QCoreApplication::applicationDirPath() + "/admin_station_child",
                {station.state.StationDir, station.diskDir, station.serial, bank.path, "100"});
    // Waits up to 60 s for the child's "at 100" line; on timeout the child's stderr is shown.
    ASSERT_TRUE(child.waitForReadyRead(60000)) << child.readAllStandardError().toStdString();
    EXPECT_EQ(child.readAllStandardOutput().trimmed(), "at 100");
    child.kill();
    child.waitForFinished();

    const QString progressPath = TestProgressFile::PathIn(station.state.StationDir);
    QFileInfo info(progressPath);
    ASSERT_TRUE(info.exists());
    // The progress file must not be readable by group or others.
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    ProgramState fresh = ProgramState::ForStation(station.state.StationDir);
    fresh.SoundRootPath = station.state.SoundRootPath;
    fresh.QuestionBankPath = bank.path;
    fresh.DataDiskPath = station.diskDir;
    fresh.ClientFilePath = station.state.ClientFilePath;
    fresh.StartDiskSerial = station.serial;
    LoadClientTable(fresh);
    // The killed station added no record to the data disk.
    ASSERT_EQ(fresh.RecordCount, 2); // nothing written by the killed station

    WindowPrompts prompts;
    prompts.QueueAnswer(A::Yes); // resume
    prompts.QueueAnswer(A::Ok);  // end of section 2
    prompts.QueueAnswer(A::Ok);  // completion
    ListeningPlayer player;
    int codeAsked = 0;
    int firstItem = 0;
    QTimer poll;
    // Every 5 ms, presses keys only when the focus is inside the presentation window, leaving the
    // prompts to the queued answers. The first item seen is kept.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        frmPresentQA* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmPresentQA*>(t); p && p->isVisible()) w = p;
        QWidget* focus = QApplication::focusWidget();
        if (!w || !focus || focus->window() != w) return;
        if (!firstItem) firstItem = w->Course().CurrentItem();
        const bool instructions = w->findChild<QGroupBox*>("fraInstructions")->isVisible();
        if (!instructions && focus->objectName() == "txtQuestion") QTest::keyClick(focus, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    poll.start(5);
    // The code check counts its calls and always accepts.
    EXPECT_TRUE(OfferInterruptedTest(fresh, prompts, nullptr, [&] { return ++codeAsked >= 1; }, &player));
    poll.stop();
    EXPECT_EQ(firstItem, 100);
    EXPECT_EQ(codeAsked, 2); // before resuming, and after the client finished
    // Item 100 is current, with items 1-99 answered by the child.
    EXPECT_TRUE(prompts.AskedSoFar()[0].text.contains("at item 100 of 140 (99 answered)"))
        << prompts.AskedSoFar()[0].text.toStdString();
    ProgramState reread = fresh;
    LoadClientTable(reread);
    EXPECT_EQ(reread.RecordCount, 3);
    // The child's 99 answers and the resumed 41 together give all 140, each from row 0.
    EXPECT_EQ(reread.ClientTable[3].Get(Field::Answers), QString(140, '1'));
    EXPECT_EQ(reread.ClientTable[3].Trimmed(Field::Name), SampleRecord(3).Trimmed(Field::Name));
    EXPECT_FALSE(QFile::exists(progressPath));
}

// Progress saved for another disk's serial is reported and kept, without asking for the code. For
// this disk, refusing to resume and then choosing discard deletes it.
TEST(InterruptedTest, DiscardedOrOnAnotherDisk) {
    NewClientStation station;
    TestProgress p;
    p.slot = 3;
    p.diskSerial = "OTHER";
    p.language = "English";
    p.currentItem = 50;
    p.record = SampleRecord(3);
    const QString path = TestProgressFile::PathIn(station.state.StationDir);
    TestProgressFile::Save(path, p);
    WindowPrompts prompts;
    prompts.QueueAnswer(A::Ok);
    auto neverAsked = [] {
        ADD_FAILURE() << "secret code asked";
        return false;
    };
    EXPECT_FALSE(OfferInterruptedTest(station.state, prompts, nullptr, neverAsked));
    EXPECT_TRUE(prompts.AskedSoFar()[0].text.contains("another data disk (serial OTHER)"));
    EXPECT_TRUE(QFile::exists(path)); // kept for that disk

    p.diskSerial = station.serial;
    TestProgressFile::Save(path, p);
    prompts.QueueAnswer(A::No);  // do not resume
    prompts.QueueAnswer(A::Yes); // discard
    EXPECT_FALSE(OfferInterruptedTest(station.state, prompts, nullptr, neverAsked));
    EXPECT_FALSE(QFile::exists(path));
}

// The languages the on-screen chain offers: a bank with one bad table stops before the client starts.
TEST(CheckedLanguages, ABadTableStopsTheChainWithOneMessage) {
    NewClientStation station;
    WindowPrompts prompts;
    FixtureBank good;
    station.state.QuestionBankPath = good.path;
    EXPECT_EQ(CheckedLanguages(station.state, prompts), QStringList({"English", "Spanish"}));
    FixtureBank bad({"English", "Spanish"}, [](const QString& table, QStringList& rows) {
        // Swapping the first two rows puts item 2 ahead of item 1.
        if (table == "Spanish") rows.swapItemsAt(0, 1);
    });
    station.state.QuestionBankPath = bad.path;
    prompts.QueueAnswer(A::Ok);
    EXPECT_TRUE(CheckedLanguages(station.state, prompts).isEmpty());
    ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
    EXPECT_TRUE(prompts.AskedSoFar()[0].text.contains("The Spanish items of the question bank are out of order"));
}
