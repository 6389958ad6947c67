// The drive-selection window and the single-instance hand-over.
#include "shell/SingleInstance.h"
#include "shell/WindowPrompts.h"
#include "shell/frmDriveSelect.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include "support/WindowTestSupport.h"


// Return goes to the focused button, Done; with the shown drive unchanged, NewDrive stays empty.
TEST(DriveSelect, UnchangedSelectionLeavesNewDriveEmpty) {
    WindowPrompts prompts;
    prompts.NeverShowBoxes();
    // The second argument is the drive shown as the current selection.
    frmDriveSelect w(prompts, QStringLiteral("/media/old"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select Drive"));
    EXPECT_EQ(w.drDrive()->currentText(), QStringLiteral("/media/old"));
    WhenModalUp<frmDriveSelect>([](frmDriveSelect*) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Done
    });
    w.exec();
    EXPECT_TRUE(w.NewDrive.isEmpty());
}

TEST(DriveSelect, TypedOrBrowsedFolderIsTheNewDriveAndHelpExplains) {
    WindowPrompts prompts;
    prompts.NeverShowBoxes();
    // The only box asked is the help text, answered Ok.
    prompts.QueueAnswer(PromptService::Answer::Ok);
    frmDriveSelect w(prompts);
    WhenModalUp<frmDriveSelect>([](frmDriveSelect* d) {
        QLineEdit* edit = d->drDrive()->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("/srv/usb"));
        // Typing updates NewDrive at once, before Done is pressed.
        EXPECT_EQ(d->NewDrive, QStringLiteral("/srv/usb"));
        d->findChild<QPushButton*>("cmdhelp")->click();
        // Replacing BrowseForFolder avoids a real folder dialog; the folder it returns becomes
        // NewDrive.
        d->BrowseForFolder = [](QWidget*) { return QStringLiteral("/mnt/stick"); };
        d->findChild<QPushButton*>("cmdBrowse")->click();
        EXPECT_EQ(d->NewDrive, QStringLiteral("/mnt/stick"));
        d->findChild<QPushButton*>("cmdDone")->click();
    });
    w.exec();
    EXPECT_EQ(w.NewDrive, QStringLiteral("/mnt/stick"));
    ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
    EXPECT_EQ(prompts.AskedSoFar()[0].text, frmDriveSelect::HelpText);
    EXPECT_TRUE(frmDriveSelect::HelpText.contains("B: and USB drives are usually F: or G:"));
}

TEST(SingleInstance, SecondClaimAsksTheFirstToRaise) {
    QTemporaryDir station;
    SingleInstance first(station.path());
    // The second claim on the same station folder fails and makes the first emit RaiseRequested,
    // which arrives through the event loop, hence the wait of up to three seconds.
    ASSERT_TRUE(first.Claim());
    QSignalSpy raised(&first, &SingleInstance::RaiseRequested);
    SingleInstance second(station.path());
    EXPECT_FALSE(second.Claim());
    EXPECT_TRUE(raised.wait(3000));
    // Another station folder is another station.
    QTemporaryDir other;
    // A claim is tied to the station folder, so a different folder claims independently.
    SingleInstance third(other.path());
    EXPECT_TRUE(third.Claim());
}

// Two real starts of qortest on a copy of the station: the second ends at once, the first runs on.
TEST(SingleInstance, SecondStartOfTheStationExits) {
    TempDisk disk(2);
    QTemporaryDir station;
    // The binary is copied into a temporary station whose ini names the temporary disk, so the run
    // touches only test files.
    ASSERT_TRUE(QFile::copy(StationDir() + "/qortest", station.filePath("qortest")));
    WriteBytes(station.filePath("qortest.ini"), "[Path]\nFilePath=" + disk.path.toUtf8() + "\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets both processes run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess first, second;
    first.setProcessEnvironment(env);
    second.setProcessEnvironment(env);
    first.start(station.filePath("qortest"), {});
    ASSERT_TRUE(first.waitForStarted());
    // The first is up once it holds the lock and answers on its socket.
    const QString name = SingleInstance(station.path()).ServerName();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (!QFile::exists(QDir(QDir::tempPath()).filePath(name + ".lock"))) return false;
            QLocalSocket probe;
            probe.connectToServer(name);
            return probe.waitForConnected(200);
        },
        20000));
    second.start(station.filePath("qortest"), {});
    // The second start must exit with code 0 within 10 seconds while the first is still running.
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    first.waitForFinished(5000);
}
