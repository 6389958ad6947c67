// The station's start-up and main menu on real data disks (temporary folders, and a real
// read-only mount for the write-protected disk), driven by keystrokes; questions are answered
// through the prompt service.
#include "shell/ClientFile.h"
#include "shell/DataDisk.h"
#include "shell/IniFile.h"
#include "shell/NumLock.h"
#include "shell/Settings.h"
#include "shell/SingleInstance.h"
#include "shell/WindowPrompts.h"
#include "shell/frmAbout.h"
#include "shell/frmMainMenu.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using Answer = PromptService::Answer;

namespace {

// The prompt service of the station, with a hook run as each question comes (to change the
// world between two answers, as a user would).
class HookedPrompts : public WindowPrompts {
public:
    // The hook runs with the question's text before the base Ask, so a test can change files or
    // mounts between two questions.
    std::function<void(const QString& text)> onAsk;
    Answer Ask(const QString& title, const QString& text, Buttons buttons, Icon icon) override {
        if (onAsk) onAsk(text);
        return WindowPrompts::Ask(title, text, buttons, icon);
    }
    // The check runs on destruction, so every test that uses a Station is covered without asking
    // for it.
    ~HookedPrompts() override { EXPECT_EQ(UnansweredCount(), 0) << "a question came unanswered"; }
    // Texts lists each question's text in the order asked.
    QStringList Texts() const {
        QStringList t;
        for (const auto& a : AskedSoFar()) t << a.text;
        return t;
    }
};

// Builds a fresh station folder, optionally points it at a data disk, and puts a main menu on it.
// EndProgram only counts its calls, and ChooseDrive hands out queued paths, so neither one quits
// the program or opens a window.
struct Station {
    // dir must come first: state is initialised from dir.path(), and members are built in
    // declaration order.
    QTemporaryDir dir;
    ProgramState state;
    // prompts is declared before menu, so menu is destroyed first, while the prompt service it was
    // given still exists.
    HookedPrompts prompts;
    std::unique_ptr<frmMainMenu> menu;
    int ended = 0;
    QStringList drives; // what the drive-selection window answers, in turn
    std::vector<QString> opened;

    explicit Station(const QString& diskPath) : state(ProgramState::ForStation(dir.path())) {
        // A null path writes no data-disk setting; every Station in this file is given one.
        if (!diskPath.isNull()) Settings::WriteDataDiskSetting(state, diskPath);
        prompts.NeverShowBoxes();
        menu = std::make_unique<frmMainMenu>(state, prompts);
        menu->EndProgram = [this] { ++ended; };
        // Each call takes the next queued path; with the queue empty it returns a null QString.
        menu->ChooseDrive = [this] { return drives.isEmpty() ? QString() : drives.takeFirst(); };
    }
    QStringList Items() const {
        QStringList t;
        for (int i = 0; i < menu->lbNameDisplay()->count(); ++i) t << menu->lbNameDisplay()->item(i)->text();
        return t;
    }
    QPushButton* Choice(int i) const { return menu->Kit()->MenuChoice(i); }
    // When Load refuses start-up it returns false and activation is skipped; otherwise waiting for
    // activation gives key clicks a focus widget.
    bool LoadAndActivate() {
        if (!menu->Load()) return false;
        menu->activateWindow();
        return QTest::qWaitForWindowActive(menu.get());
    }
};

} // namespace

// With ten clients the list shows "number-name" in record order, with the names' padding kept. The
// NumLock setting leaves the option off, and offscreen the NumLock calls report failure.
TEST(StartUp, DemoDiskBringsUpTheMenuWithItsClientsInRecordOrder) {
    TempDisk disk(10);
    Station s(disk.path);
    IniFile::WriteProfileString(s.state.SettingsPath(), "Settings", "NumLock", "TRUE"); // only "Tru" counts
    ASSERT_TRUE(s.LoadAndActivate());
    EXPECT_TRUE(s.prompts.AskedSoFar().empty());
    EXPECT_TRUE(s.menu->isVisible());
    EXPECT_EQ(s.state.RecordCount, 10);
    EXPECT_EQ(s.state.StartDiskSerial, disk.serial);
    const QStringList items = s.Items();
    ASSERT_EQ(items.size(), 10);
    EXPECT_TRUE(items[8].startsWith(QStringLiteral("9-CLIENT 9 ")));
    EXPECT_TRUE(items[9].startsWith(QStringLiteral("10-CLIENT 10 ")));
    EXPECT_EQ(items[0], QStringLiteral("1-") + s.state.ClientTable[1].Get(Field::Name)); // spaces kept
    // The "1-" prefix plus a 25-character padded name gives 27 characters.
    EXPECT_EQ(items[0].size(), 2 + 25);
    // Edit needs a selection, which Load does not make; Add is open below the client limit.
    EXPECT_FALSE(s.Choice(frmMainMenu::EditCurrentClient)->isEnabled());
    EXPECT_TRUE(s.Choice(frmMainMenu::AddNewClient)->isEnabled());
    EXPECT_FALSE(s.state.NumLockAlwaysOn);
    EXPECT_FALSE(s.menu->mnuOptionsNumLock()->isChecked());
    // The sound root is the station folder itself.
    EXPECT_EQ(s.state.SoundRootPath, s.dir.path());
    EXPECT_FALSE(s.menu->findChild<QLabel*>("imgHLVLogo")->pixmap().isNull());
    // Offscreen there is no keyboard state: NumLock is silently left alone.
    EXPECT_FALSE(SetKeyboardNumLock(true));
    EXPECT_FALSE(KeyboardNumLock().has_value());
}

// Tabbing from Exit enters the list and turns fraClient cyan; the arrows move CurrentClient, and
// leaving the list turns the frame blue. Edit runs ClientInfo, CourtHistory and NewEntry in turn.
// The chain goes on past ClientInfo only when that step sets StepAccepted.
TEST(MainMenu, KeyboardWalkSelectsAClientAndRunsTheEditChain) {
    TempDisk disk(3);
    Station s(disk.path);
    ASSERT_TRUE(s.LoadAndActivate());
    // Each hook records its name, so the order of opening can be checked.
    s.menu->ShowClientInfo = [&] {
        s.opened.push_back("frmClientInfo");
        EXPECT_TRUE(s.state.EditMode);
        EXPECT_FALSE(s.state.ScanEditMode);
        // While a step runs, the main-menu frame is hidden; it shows again once the chain ends.
        EXPECT_FALSE(s.menu->findChild<QWidget*>("frMainMenu")->isVisible());
        s.state.StepAccepted = true;
    };
    s.menu->ShowCourtHistory = [&] {
        s.opened.push_back("frmCourtHistory");
        // The opener clears StepAccepted before each step, so the true left by ClientInfo does not
        // carry into this one.
        EXPECT_FALSE(s.state.StepAccepted); // reset by the opener
        s.state.StepAccepted = true;
    };
    s.menu->ShowNewEntry = [&] { s.opened.push_back("frmNewEntry"); };

    // Tab from the last menu button into the client list.
    s.Choice(frmMainMenu::ExitApplication)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), s.menu->lbNameDisplay());
    EXPECT_EQ(s.menu->Kit()->Prompt(), QStringLiteral("Use up or down arrow keys or mouse to select client."));
    auto* frame = s.menu->findChild<QWidget*>("fraClient");
    EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(0, 255, 255));
    // CurrentClient follows the list rows: after two Downs it is 3, and one Up makes it 2.
    QTest::keyClick(s.menu->lbNameDisplay(), Qt::Key_Down);
    QTest::keyClick(s.menu->lbNameDisplay(), Qt::Key_Down);
    EXPECT_EQ(s.state.CurrentClient, 3);
    QTest::keyClick(s.menu->lbNameDisplay(), Qt::Key_Up);
    EXPECT_EQ(s.state.CurrentClient, 2);
    ASSERT_TRUE(s.Choice(frmMainMenu::EditCurrentClient)->isEnabled());
    QTest::keyClick(s.menu->lbNameDisplay(), Qt::Key_Tab); // leaves the list: round to the buttons
    EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(0, 0, 255));
    s.Choice(frmMainMenu::EditCurrentClient)->setFocus();
    QTest::keyClick(s.Choice(frmMainMenu::EditCurrentClient), Qt::Key_Space);
    EXPECT_EQ(s.opened, (std::vector<QString>{"frmClientInfo", "frmCourtHistory", "frmNewEntry"}));
    // Back at the menu: Edit waits for a new selection; the current client stays.
    EXPECT_FALSE(s.Choice(frmMainMenu::EditCurrentClient)->isEnabled());
    EXPECT_EQ(s.state.CurrentClient, 2);
    EXPECT_TRUE(s.menu->findChild<QWidget*>("frMainMenu")->isVisible());

    // A refused first step stops the chain.
    s.opened.clear();
    // This ClientInfo leaves StepAccepted false, so neither later step opens.
    s.menu->ShowClientInfo = [&] { s.opened.push_back("frmClientInfo"); };
    s.menu->lbNameDisplay()->setFocus();
    // Down makes client 3 current, which enables Edit again.
    QTest::keyClick(s.menu->lbNameDisplay(), Qt::Key_Down);
    QTest::keyClick(s.Choice(frmMainMenu::EditCurrentClient), Qt::Key_Return);
    EXPECT_EQ(s.opened, std::vector<QString>{"frmClientInfo"});

    // Add New Client and Supervisor Options open their windows; letters do nothing; Exit ends.
    s.menu->ShowSelectEntryMethod = [&] { s.opened.push_back("frmSelectEntryMethod"); };
    s.menu->ShowSupervisorOptions = [&] { s.opened.push_back("frmSupervisorOptions"); };
    s.opened.clear();
    QTest::keyClick(s.Choice(frmMainMenu::AddNewClient), Qt::Key_A);
    QTest::keyClick(s.Choice(frmMainMenu::AddNewClient), Qt::Key_Return);
    QTest::keyClick(s.Choice(frmMainMenu::SupervisorOptions), Qt::Key_Return);
    EXPECT_EQ(s.opened, (std::vector<QString>{"frmSelectEntryMethod", "frmSupervisorOptions"}));
    EXPECT_EQ(s.ended, 0);
    // Exit calls EndProgram exactly once and asks nothing.
    QTest::keyClick(s.Choice(frmMainMenu::ExitApplication), Qt::Key_Return);
    EXPECT_EQ(s.ended, 1);
    EXPECT_TRUE(s.prompts.AskedSoFar().empty());
}

// With no clients, tabbing into the list passes focus on to Add New Client, and Edit stays off. At
// the client limit the list is full and Add is disabled.
TEST(MainMenu, EmptyDiskSendsTheFocusToAddNewClientAndAFullDiskRefusesAdd) {
    {
        TempDisk disk(0);
        Station s(disk.path);
        ASSERT_TRUE(s.LoadAndActivate());
        EXPECT_TRUE(s.Items().isEmpty());
        // TabFocusReason makes this arrive as a Tab would, which is what sends focus past the
        // empty list.
        s.menu->lbNameDisplay()->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), s.Choice(frmMainMenu::AddNewClient));
        EXPECT_FALSE(s.Choice(frmMainMenu::EditCurrentClient)->isEnabled());
    }
    {
        TempDisk disk(ProgramState::MaxClients);
        Station s(disk.path);
        ASSERT_TRUE(s.LoadAndActivate());
        // A disk built with MaxClients clients lists 51 rows.
        EXPECT_EQ(s.Items().size(), 51);
        EXPECT_FALSE(s.Choice(frmMainMenu::AddNewClient)->isEnabled());
    }
}

// A missing disk asks one question. No makes Load fail before the menu shows. Yes calls
// ChooseDrive, and a drive holding a disk is loaded and saved as the data-disk setting.
TEST(StartUp, MissingDiskAnsweredNoEndsBeforeAnyWindowShows) {
    Station s(QStringLiteral("/nonexistent/usb"));
    s.prompts.QueueAnswer(Answer::No);
    EXPECT_FALSE(s.menu->Load());
    EXPECT_FALSE(s.menu->isVisible());
    EXPECT_EQ(s.prompts.Texts(), QStringList{DataDiskMessages::NoTestInformation("/nonexistent/usb")});
    // Yes goes to the drive selection, which can find the disk.
    TempDisk disk(2);
    Station t(QStringLiteral("/nonexistent/usb"));
    t.prompts.QueueAnswer(Answer::Yes);
    t.drives << disk.path;
    ASSERT_TRUE(t.menu->Load());
    EXPECT_EQ(t.Items().size(), 2);
    EXPECT_EQ(Settings::ReadDataDiskSetting(t.state), disk.path);
}

TEST(StartUp, WriteProtectedDiskIsRefusedUntilItIsWritable) {
    MountedDisk mount(512);
    // The mount needs root; without it the test fails where services are required and is skipped
    // elsewhere.
    if (!mount.Available()) {
        if (ServicesRequired()) FAIL() << "a read-only mount needs root";
        GTEST_SKIP() << "a read-only mount needs root";
    }
    InitDataDisk(mount.Path(), QLatin1Char('B'));
    ASSERT_TRUE(mount.SetReadOnly(true));
    {
        Station s(mount.Path());
        // Cancel on the write-protected question makes Load fail.
        s.prompts.QueueAnswer(Answer::Cancel);
        EXPECT_FALSE(s.menu->Load());
        EXPECT_EQ(s.prompts.Texts(), QStringList{DataDiskMessages::WriteProtected});
    }
    Station s(mount.Path());
    // The hook makes the disk writable while the question is up, so Load, going on after Ok, finds
    // it writable.
    s.prompts.onAsk = [&](const QString& text) {
        if (text == DataDiskMessages::WriteProtected) {
            EXPECT_TRUE(mount.SetReadOnly(false));
        }
    };
    s.prompts.QueueAnswer(Answer::Ok);
    ASSERT_TRUE(s.menu->Load());
    EXPECT_EQ(s.state.PublisherVariant, QLatin1Char('B'));
    // The probe file used by the write check does not remain on the disk.
    EXPECT_FALSE(QFileInfo::exists(mount.Path() + "/checkWriteTest"));
}

// Before acting on a choice, the menu checks the disk against StartDiskSerial. A mismatch shows
// the disk-changed message and then the disk-not-found message, ends the program once and opens
// nothing.
TEST(MainMenu, SwappedDiskBeforeAChoiceEndsTheProgramWithoutOpeningIt) {
    TempDisk disk(2);
    Station s(disk.path);
    ASSERT_TRUE(s.LoadAndActivate());
    s.menu->ShowSelectEntryMethod = [&] { s.opened.push_back("frmSelectEntryMethod"); };
    // Another disk in the same place: a different serial number.
    WriteBytes(FindDiskFile(disk.path, "TID"), "QOR-II\nZZZZZ\nA\n");
    // Two Oks, one for each of the two messages.
    s.prompts.QueueAnswer(Answer::Ok);
    s.prompts.QueueAnswer(Answer::Ok);
    QTest::keyClick(s.Choice(frmMainMenu::AddNewClient), Qt::Key_Return);
    EXPECT_TRUE(s.opened.empty());
    EXPECT_EQ(s.ended, 1);
    ASSERT_EQ(s.prompts.AskedSoFar().size(), 2u);
    EXPECT_EQ(s.prompts.AskedSoFar()[0].title, ClientFileMessages::DataDiskChangedTitle);
    EXPECT_EQ(s.prompts.AskedSoFar()[1].title, ClientFileMessages::DataDiskNotFoundTitle);
}

// SelectDataDrive loads the chosen disk, replacing its path, serial, clients and setting. A folder
// with no disk, answered No, keeps the disk in use and does not end the program.
TEST(MainMenu, SelectDataDriveSwitchesDisksAndFallsBackWhenRefused) {
    TempDisk first(4), second(2, QLatin1Char('B'));
    Station s(first.path);
    ASSERT_TRUE(s.LoadAndActivate());
    s.drives << second.path;
    s.menu->SelectDataDrive();
    EXPECT_EQ(s.Items().size(), 2);
    EXPECT_EQ(s.state.DataDiskPath, second.path);
    EXPECT_EQ(s.state.StartDiskSerial, second.serial);
    EXPECT_EQ(Settings::ReadDataDiskSetting(s.state), second.path);
    // A folder without a disk, answered No: the disk in use stays, with its clients.
    s.drives << QStringLiteral("/nonexistent/other");
    s.prompts.QueueAnswer(Answer::No);
    s.menu->SelectDataDrive();
    EXPECT_EQ(s.state.DataDiskPath, second.path);
    EXPECT_EQ(s.Items().size(), 2);
    EXPECT_EQ(s.ended, 0);
}

// With no setting the option starts checked. Each trigger flips NumLockAlwaysOn and writes "True"
// or "False" to the settings file at once.
TEST(MainMenu, NumLockOptionIsWrittenAtOnce) {
    TempDisk disk(1);
    Station s(disk.path);
    ASSERT_TRUE(s.LoadAndActivate());
    EXPECT_TRUE(s.menu->mnuOptionsNumLock()->isChecked()); // no setting: on
    s.menu->mnuOptionsNumLock()->trigger();
    EXPECT_FALSE(s.state.NumLockAlwaysOn);
    EXPECT_FALSE(s.menu->mnuOptionsNumLock()->isChecked());
    EXPECT_EQ(IniFile::ReadValue(s.state.SettingsPath(), "Settings", "NumLock").value_or(""), "False");
    s.menu->mnuOptionsNumLock()->trigger();
    EXPECT_TRUE(s.state.NumLockAlwaysOn);
    EXPECT_EQ(IniFile::ReadValue(s.state.SettingsPath(), "Settings", "NumLock").value_or(""), "True");
}

// The splash copy shows lblInitializing, hides the menu choice and fades its cover within three
// seconds. The copy opened by ShowAbout runs modally without lblInitializing and closes on Enter.
TEST(AboutWindow, SplashFadesWithoutOkAndTheMenuCopyClosesWithEnter) {
    frmAbout splash(QLatin1Char('A'), true);
    splash.show();
    EXPECT_TRUE(splash.findChild<QLabel*>("lblInitializing")->isVisible());
    EXPECT_FALSE(splash.findChild<QWidget*>("sspMenuChoice_0")->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.FadeDone(); }, 3000));
    EXPECT_FALSE(splash.findChild<QLabel*>("picCover_0")->isVisible());

    TempDisk disk(1);
    Station s(disk.path);
    ASSERT_TRUE(s.LoadAndActivate());
    // ShowAbout blocks in a modal loop, so the check is queued first and runs inside that loop.
    QTimer::singleShot(0, [] {
        auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(about));
        EXPECT_FALSE(about->findChild<QLabel*>("lblInitializing")->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // If Enter did not close the window, rejecting it still lets ShowAbout return, so the test
        // ends.
        if (about->isVisible()) {
            ADD_FAILURE() << "Enter did not close the about window";
            about->reject();
        }
    });
    s.menu->ShowAbout();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A second SingleInstance on the same folder fails to claim it, and the first one then emits
// RaiseRequested, which restores the minimised menu.
TEST(MainMenu, SecondStartRestoresAndRaisesTheMinimisedMenu) {
    TempDisk disk(1);
    Station s(disk.path);
    ASSERT_TRUE(s.LoadAndActivate());
    s.menu->showMinimized();
    SingleInstance first(s.dir.path());
    ASSERT_TRUE(first.Claim());
    QObject::connect(&first, &SingleInstance::RaiseRequested, s.menu.get(), &frmMainMenu::RestoreAndRaise);
    SingleInstance second(s.dir.path());
    EXPECT_FALSE(second.Claim());
    // The raise can arrive later, so the test polls for up to three seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s.menu->isMinimized() && s.menu->isVisible(); }, 3000));
}
