// The typical road of one client through the real windows and files, by keys alone: staff add
// the client and enter identification and court history, the client chooses a language and
// answers all 140 items on screen, the supervisor's secret code closes the test, the record is
// on the data disk, and the supervisor prints the client's report to the CUPS PDF queue.
#include "SupervisorTestKit.h"
#include "WindowDriver.h"

#include "administration/TestProgress.h"
#include "administration/frmPresentQA.h"
#include "intake/IntakeFlows.h"
#include "intake/StationIntakeChain.h"
#include "scoring/frmViewReport.h"
#include "shell/ClientFile.h"
#include "shell/DataDisk.h"
#include "shell/KeyboardKit.h"
#include "shell/WindowPrompts.h"
#include "supervisor/SecretCode.h"
#include "supervisor/frmSupervisorOptions.h"

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QTest>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

using A = PromptService::Answer;

namespace {

// The client at the keyboard of frmPresentQA: Enter on each instruction screen; on an item,
// Down to the first choice, once more to the second on even items, then Enter. Returns the
// items answered, in order, with the row chosen.
class ClientAtTheKeys {
public:
    ClientAtTheKeys() {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Tick(); });
        poll_.start(5);
    }
    std::vector<std::pair<int, int>> chosen; // (item, row)
    QString caption;

private:
    void Tick() {
        frmPresentQA* w = nullptr; // the modal presentation (not "active" offscreen until activated)
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmPresentQA*>(t); p && p->isVisible()) w = p;
        QWidget* focus = QApplication::focusWidget();
        if (!w || !focus || focus->window() != w) return;
        caption = w->windowTitle();
        if (w->findChild<QGroupBox*>(QStringLiteral("fraInstructions"))->isVisible()) {
            QTest::keyClick(focus, Qt::Key_Return);
            return;
        }
        if (focus->objectName() != QLatin1String("txtQuestion")) return;
        const int item = w->Course().CurrentItem();
        const int row = item % 2 == 0 ? 1 : 0;
        QTest::keyClick(focus, Qt::Key_Down);
        if (row == 1) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        chosen.emplace_back(item, row);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QTimer poll_;
};

// A copy of the built station folder (bank, scoring tables, report texts, images, recordings)
// in a temporary folder: the test writes report.prn and the progress file into it.
void CopyStation(const QString& to) {
    const QDir from(StationDir());
    for (const QFileInfo& f : from.entryInfoList(QDir::Files)) {
        if (f.isExecutable()) continue; // qortest, qortool
        ASSERT_TRUE(QFile::copy(f.filePath(), QDir(to).filePath(f.fileName()))) << f.fileName().toStdString();
    }
}

} // namespace

TEST(TypicalRoad, OneClientFromAddNewClientToThePrintedReport) {
    const QString pdfDir = PdfQueueDir();
    if (pdfDir.isEmpty()) GTEST_SKIP() << "no CUPS PDF queue";

    QTemporaryDir stationDir;
    CopyStation(stationDir.path());
    TempDisk disk; // a fresh data disk, no clients yet
    ProgramState state = ProgramState::ForStation(stationDir.path());
    WindowPrompts prompts;
    prompts.NeverShowBoxes(); // an unexpected question is answered at once and counted, never hangs
    ASSERT_TRUE(AcceptDataDisk(state, disk.path, prompts));
    state.StartDiskSerial = disk.serial;
    ASSERT_EQ(state.RecordCount, 0);

    // "Press the Enter key to begin the test.", then the presentation's notes (the end of a
    // section, the end of the test).
    for (int i = 0; i < 4; ++i) prompts.QueueAnswer(A::Ok);

    ClientAtTheKeys client;
    NestedModals staff;
    staff.Then("frmSelectEntryMethod",
               [](QWidget* w) {
                   EXPECT_EQ(KeyboardKit::Of(w)->MenuChoice(0)->text(), "Administer Test to Client");
                   EXPECT_TRUE(KeyboardKit::Of(w)->MenuChoice(0)->hasFocus());
                   Type(w, "{Enter}");
               })
        .Then("frmClientInfo",
              [](QWidget* w) {
                  Type(w, "JOHN R SAMPLE{Enter}41{Enter}7/04/85{Enter}1{Enter}5{Enter}"
                          "1{Enter}3{Enter}987-65-4321{Enter}CA98765{Enter}{Enter}");
              })
        .Then("frmCourtHistory",
              [](QWidget* w) {
                  Type(w, "0{Enter}1{Enter}0{Enter}0{Enter}1{Enter}0{Enter}0{Enter}0{Enter}"
                          "11/02/2026{Enter}.09{Enter}1{Enter}.09{Enter}{Enter}");
              })
        .Then("frmSelectLanguage", [](QWidget* w) { Type(w, "{Enter}"); }) // English, the first
        .Then("frmMyInputBox", [](QWidget* box) { TypeIntoInputBox(box, QString(QChar(kSecretCodeLetter))); },
              180000);
    staff.Start();
    RunAddNewClient(state, prompts, StationIntakeChain(state, prompts), nullptr);
    EXPECT_TRUE(staff.Finished());

    // The begin box, the end of sections 1 and 2, the end of the test; nothing else asked.
    std::vector<QString> texts;
    for (const auto& asked : prompts.AskedSoFar()) texts.push_back(asked.text);
    const std::vector<QString> expectedTexts = {
        "Press the Enter key to begin the test.",
        "You have completed this part of the test. Press Enter to continue.",
        "You have completed this part of the test. Press Enter to continue.",
        "You have completed the test. Thank you for your participation.\r\rPress Enter to continue."};
    EXPECT_EQ(texts, expectedTexts);
    EXPECT_EQ(prompts.UnansweredCount(), 0);
    EXPECT_EQ(client.caption, "Question Presentation");

    // The items answered once each, in order, and the record on the disk with those answers.
    ASSERT_EQ(client.chosen.size(), 140u);
    QString expected;
    for (int n = 1; n <= 140; ++n) {
        EXPECT_EQ(client.chosen[size_t(n - 1)].first, n);
        expected += QChar('1' + client.chosen[size_t(n - 1)].second);
    }
    EXPECT_EQ(state.RecordCount, 1);
    ProgramState reread = state;
    LoadClientTable(reread);
    ASSERT_EQ(reread.RecordCount, 1);
    const QByteArray file = ReadBytes(disk.ClientFile());
    ASSERT_EQ(file.size(), 259);
    const ClientRecord& r = reread.ClientTable[1];
    EXPECT_EQ(r.Get(Field::Answers), expected);
    EXPECT_EQ(r.Trimmed(Field::Name), "JOHN R SAMPLE");
    EXPECT_EQ(r.Trimmed(Field::TestDate), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(r.Trimmed(Field::BAC), ".09");
    EXPECT_EQ(r.Trimmed(Field::PriorDUI), "0");
    EXPECT_EQ(file, r.Bytes());
    EXPECT_FALSE(QFile::exists(TestProgressFile::PathIn(state.StationDir))); // a finished test leaves none

    // The supervisor: Reports tab, "Print above current client's report", secret code, the
    // viewer's Print Report.
    prompts.ClearRecord();
    state.CurrentClient = 1;
    int pieces = 0;
    NestedModals supervisor;
    supervisor.Then("frmSupervisorOptions",
                    [](QWidget* w) {
                        auto* options = static_cast<frmSupervisorOptions*>(w);
                        EXPECT_EQ(options->CurrentTab(), 0); // Reports
                        EXPECT_TRUE(options->optPrintOption(0)->isChecked());
                        EXPECT_EQ(options->optPrintOption(0)->text(), "Print above current client's report");
                        for (int i = 0; i < 12 && !options->Kit()->MenuChoice(0)->hasFocus(); ++i)
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                        ASSERT_TRUE(options->Kit()->MenuChoice(0)->hasFocus());
                        QTest::keyClick(options->Kit()->MenuChoice(0), Qt::Key_Return); // Execute
                        QTest::keyClick(options->Kit()->MenuChoice(1), Qt::Key_Return); // Go to Main Menu
                    })
        .Then("frmMyInputBox",
              [](QWidget* box) { TypeIntoInputBox(box, QString(QChar(kSecretCodeLetter)).toLower()); })
        .Then("frmViewReport", [&](QWidget* viewer) {
            pieces = QString::fromUtf8(ReadBytes(state.StationFile("report.prn"))).split('\f').size();
            auto* v = static_cast<frmViewReport*>(viewer);
            EXPECT_EQ(v->cmdPrintReport()->text(), "&Print Report");
            v->cmdPrintReport()->setFocus();
            QTest::keyClick(v->cmdPrintReport(), Qt::Key_Return);
            v->cmdCancel()->setFocus();
            QTest::keyClick(v->cmdCancel(), Qt::Key_Return);
        });
    supervisor.Start();
    {
        frmSupervisorOptions options(state, prompts);
        options.exec();
    }
    EXPECT_TRUE(supervisor.Finished());
    for (const auto& asked : prompts.AskedSoFar()) ADD_FAILURE() << asked.text.toStdString();
    EXPECT_FALSE(QFile::exists(state.StationFile("report.prn"))); // the viewer cleans up
    ASSERT_GE(pieces, 3); // the full report of a valid test runs to three pages at least
    const QStringList pdfs = WaitForPdfs(pdfDir, 1, 60000);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(PdfPageCount(pdfs[0]), pieces);
}
