// The supervisor's windows driven from the keyboard under the offscreen platform: the
// utilities window, the report viewer and the batch-print window.
#include "SupervisorTestKit.h"

#include "scoring/frmPrintSelected.h"
#include "scoring/frmViewReport.h"
#include "shell/DataDisk.h"
#include "shell/WindowPrompts.h"
#include "supervisor/SecretCode.h"
#include "supervisor/frmSupervisorOptions.h"

#include <QFile>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using A = PromptService::Answer;

namespace {

// Cyan is the lit colour of a panel whose control has the focus, and blue the unlit one, as the
// checks below expect.
const QColor kCyan(0, 255, 255), kBlue(0, 0, 255);
// The lower-case form checks that the code prompt accepts the letter in either case.
const QString kCodeLower = QString(QChar(kSecretCodeLetter)).toLower();

QColor PanelColour(const QWidget* panel) { return panel->palette().color(QPalette::Window); }

// The window must be active for key clicks to reach its focus widget.
void ShowActive(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Tabs along the window until `target` has the focus.
void TabTo(QWidget* target) {
    // Each Tab goes to whatever has the focus at that moment; after at most 12 presses the assert
    // reports the target's name if it was never reached.
    for (int i = 0; i < 12 && !target->hasFocus(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(target->hasFocus()) << target->objectName().toStdString();
}

} // namespace

TEST(SupervisorOptions, TabsSetPromptAndNameAndThePanelBehindTheTabsLightsWithTheirFocus) {
    WindowStation s(2);
    s.state.CurrentClient = 2;
    WindowPrompts prompts;
    frmSupervisorOptions w(s.state, prompts);
    ShowActive(w);
    // The tab bar starts with the focus, and the panel behind the tabs is lit while it has it.
    QTabBar* bar = w.sstSupervisorOperations()->tabBar();
    EXPECT_EQ(w.windowTitle(), "Supervisor Operations");
    EXPECT_EQ(w.lblNameDisplay()->text(), "CLIENT 2");
    ASSERT_TRUE(bar->hasFocus());
    EXPECT_EQ(PanelColour(w.TabPanel()), kCyan);

    // Tab 0 is Reports (no prompt while the bar has the focus), tab 1 is verification and tab 2 is
    // delete names; on tab 2 the label reads "All Clients" instead of the current client.
    struct Step {
        Qt::Key key;
        int tab;
        const char* prompt;
        const char* label;
    } steps[] = {
        {Qt::Key_Right, 1, "Click Execute to perform data verification.", "CLIENT 2"},
        {Qt::Key_Right, 2, "Click Execute to perform delete names operation.", "All Clients"},
        {Qt::Key_Left, 1, "Click Execute to perform data verification.", "CLIENT 2"},
        {Qt::Key_Left, 0, "", "CLIENT 2"},
    };
    for (const Step& step : steps) {
        QTest::keyClick(bar, step.key);
        EXPECT_EQ(w.CurrentTab(), step.tab);
        EXPECT_EQ(w.Kit()->Prompt(), step.prompt) << step.tab;
        EXPECT_EQ(w.lblNameDisplay()->text(), step.label) << step.tab;
    }

    // A print option with the focus: bold caption and its prompt; the arrows choose.
    TabTo(w.optPrintOption(0));
    EXPECT_EQ(PanelColour(w.TabPanel()), kBlue);
    EXPECT_TRUE(w.optPrintOption(0)->font().bold());
    EXPECT_EQ(w.Kit()->Prompt(), "Use the arrow keys or mouse to choose print operation.");
    // Each Down goes to the option that has the focus after the last move, so two presses move the
    // choice from 0 to 2.
    QTest::keyClick(w.optPrintOption(0), Qt::Key_Down);
    QTest::keyClick(w.optPrintOption(1), Qt::Key_Down);
    EXPECT_TRUE(w.optPrintOption(2)->isChecked());
    EXPECT_FALSE(w.optPrintOption(0)->font().bold());
    EXPECT_EQ(w.PrintOption(), 2);

    // The menu buttons: the tab panel stays blue, the focused button's panel lights.
    TabTo(w.Kit()->MenuChoice(0));
    EXPECT_EQ(PanelColour(w.TabPanel()), kBlue);
    EXPECT_EQ(PanelColour(w.Kit()->MenuPanel(0)), kCyan);
    EXPECT_EQ(w.Kit()->Prompt(), "Perform the selected operation.");

    // Alt+V and Alt+R switch tabs; back on Reports the chosen option is still the one.
    QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(w.CurrentTab(), 1);
    QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(w.CurrentTab(), 0);
    EXPECT_TRUE(w.optPrintOption(2)->isChecked());
}

TEST(SupervisorOptions, AnEmptyDiskSaysSoAndEveryExecuteSaysDatabaseEmpty) {
    WindowStation s(0);
    WindowPrompts prompts;
    {
        // The answer is queued before construction, because the empty-disk message comes up before
        // exec returns Rejected.
        prompts.QueueAnswer(A::Ok);
        frmSupervisorOptions w(s.state, prompts);
        EXPECT_EQ(w.lblNameDisplay()->text(), "No Clients");
        EXPECT_EQ(w.exec(), QDialog::Rejected);
        ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
        EXPECT_EQ(prompts.AskedSoFar()[0].title, "Empty Data Disk");
        EXPECT_EQ(prompts.AskedSoFar()[0].text, "There are no clients on this data disk.\rReturning to main menu.");
    }
    const char* titles[] = {"Print Report", "Verify Data", "Delete Names"};
    for (int tab = 0; tab < 3; ++tab) {
        prompts.ClearRecord();
        prompts.QueueAnswer(A::Ok);
        frmSupervisorOptions w(s.state, prompts);
        bool asked = false;
        // The assignment yields true, so the lambda records whether the code was asked and lets
        // the call go on.
        w.AskSecretCode = [&] { return asked = true; };
        w.sstSupervisorOperations()->setCurrentIndex(tab);
        // On an empty disk, Execute on any tab gives the "Database empty" message and never asks
        // for the code.
        w.Kit()->MenuChoice(0)->click();
        ASSERT_EQ(prompts.AskedSoFar().size(), 1u) << tab;
        EXPECT_EQ(prompts.AskedSoFar()[0].title, titles[tab]);
        EXPECT_EQ(prompts.AskedSoFar()[0].text, "Database empty.\rCannot perform this function.");
        EXPECT_FALSE(asked);
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
}

TEST(SupervisorOptions, PrintAllLeavesTempCopiesReadsTheCheckBoxesAndReturnsToClientOne) {
    WindowStation s(3);
    s.state.CurrentClient = 2;
    WindowPrompts prompts;
    frmSupervisorOptions w(s.state, prompts);
    RecordingJobs jobs;
    // The callback reads the window's checkboxes each time a report is composed.
    jobs.pages = [&] { return w.Pages(); };
    w.SetReportJobs(&jobs);
    int codeAsked = 0;
    // ++codeAsked > 0 is always true; the counter shows the code is asked once for the whole
    // batch.
    w.AskSecretCode = [&] { return ++codeAsked > 0; }; // the code prompt has its own test
    ShowActive(w);

    TabTo(w.optPrintOption(0));
    QTest::keyClick(w.optPrintOption(0), Qt::Key_Down);
    QTest::keyClick(w.optPrintOption(1), Qt::Key_Down);
    TabTo(w.chkSumPage());
    QTest::keyClick(w.chkSumPage(), Qt::Key_Space);
    TabTo(w.Kit()->MenuChoice(0));
    QTest::keyClick(w.Kit()->MenuChoice(0), Qt::Key_Return);

    // Option 2 (two Downs from 0) printed every client: copies 1 to 3 match clients 1 to 3, and
    // client 1 is current again.
    EXPECT_EQ(codeAsked, 1);
    EXPECT_FALSE(w.isVisible());
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(ReadBytes(BatchCopyPath(s.state, n)), StandInReport(n)) << n;
        EXPECT_EQ(jobs.printed.at(size_t(n - 1)), StandInReport(n)) << n;
    }
    EXPECT_EQ(s.state.CurrentClient, 1);
    ASSERT_EQ(jobs.pagesSeen.size(), 3u);
    for (const ReportOptions& p : jobs.pagesSeen) EXPECT_TRUE(p.SummaryPage && !p.ClientPage);
    EXPECT_TRUE(prompts.AskedSoFar().empty());
}

TEST(SupervisorOptions, ExecuteOnDeleteNamesObscuresTheDisk) {
    QTemporaryDir station;
    TempDisk disk(2);
    ProgramState state = ProgramState::ForStation(station.path());
    WindowPrompts prompts;
    ASSERT_TRUE(AcceptDataDisk(state, disk.path, prompts));
    state.StartDiskSerial = disk.serial;
    frmSupervisorOptions w(state, prompts);
    ShowActive(w);
    // Alt+D opens the delete-names tab; the Yes and Ok answers are queued before Execute because
    // the window asks from that queue during the call.
    QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(w.lblNameDisplay()->text(), "All Clients");
    prompts.QueueAnswer(A::Yes);
    prompts.QueueAnswer(A::Ok);
    TabTo(w.Kit()->MenuChoice(0));
    QTest::keyClick(w.Kit()->MenuChoice(0), Qt::Key_Return);
    ASSERT_EQ(prompts.AskedSoFar().size(), 2u);
    EXPECT_EQ(prompts.AskedSoFar()[0].title, "WARNING!");
    const QByteArray file = ReadBytes(disk.ClientFile());
    // The existing comment names the original name these bytes come from.
    EXPECT_EQ(file.mid(0, 8), "FSLHU[ 4"); // "CLIENT 1"
    // Byte 258 is client 1's flag and byte 517 (259 + 258) is client 2's.
    EXPECT_EQ(file.at(258), '1');
    EXPECT_EQ(file.at(259 + 258), '1');
    EXPECT_FALSE(w.isVisible());
}

TEST(SupervisorOptions, SecretCodeInLowerCasePassesWithATrailingSpaceItAsksAgain) {
    WindowStation s(1);
    WindowPrompts prompts;
    prompts.QueueAnswer(A::Ok); // "Incorrect password."
    // The steps are set up before AskSupervisorCode, since both boxes open inside that call.
    ModalSteps steps;
    int boxes = 0;
    // The code with a trailing space is refused, and the queued Ok answers "Incorrect password.";
    // the second box, given the exact code, passes.
    steps.Then("frmMyInputBox", [&](QWidget* box) { ++boxes; TypeIntoInputBox(box, kCodeLower + " "); })
        .Then("frmMyInputBox", [&](QWidget* box) { ++boxes; TypeIntoInputBox(box, kCodeLower); });
    EXPECT_TRUE(AskSupervisorCode(prompts, nullptr));
    EXPECT_EQ(boxes, 2);
    ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
    EXPECT_EQ(prompts.AskedSoFar()[0].title, "Incorrect Password");
    EXPECT_EQ(prompts.AskedSoFar()[0].text, "Incorrect password.  Please try again.");

    ModalSteps cancel;
    // Escape in the input field cancels the box, so the call returns false.
    cancel.Then("frmMyInputBox", [](QWidget* box) { QTest::keyClick(box->findChild<QWidget*>("txtInput"), Qt::Key_Escape); });
    EXPECT_FALSE(AskSupervisorCode(prompts, nullptr));
}

TEST(ViewReport, ShowsTheReportPagesWithTheKeysPrintsSavesAPdfAndCleansUp) {
    WindowStation s(2);
    s.state.CurrentClient = 2;
    // A stale REPORT.SCR is written first, so the test can show the viewer removes it when it
    // closes.
    WriteBytes(s.state.StationFile("REPORT.SCR"), "old screen copy");
    WindowPrompts prompts;
    RecordingJobs jobs;
    QTemporaryDir out;
    {
        frmViewReport v(s.state, prompts, jobs, nullptr);
        // A fixed path stands in for the save dialog.
        v.ChoosePdfPath = [&] { return out.filePath("client2.pdf"); };
        ShowActive(v);
        EXPECT_EQ(v.windowTitle(), "Client Report");
        const QByteArray report = StandInReport(2);
        // The viewer shows the report without its final line end.
        EXPECT_EQ(v.Text1()->toPlainText().toUtf8(), report.left(report.size() - 1)); // no final line end
        ASSERT_TRUE(v.cmdPrintReport()->hasFocus());
        // PageDown on the print button moves the focus to the report text.
        QTest::keyClick(v.cmdPrintReport(), Qt::Key_PageDown);
        EXPECT_TRUE(v.Text1()->hasFocus());

        // A mnemonic presses its button a moment later, as a click on screen shows.
        QTest::keyClick(&v, Qt::Key_P, Qt::AltModifier);
        // The mnemonic acts after a short delay, so the print is waited for rather than checked at
        // once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return jobs.printed.size() == 1; }));
        EXPECT_EQ(jobs.printed[0], report);
        v.cmdPrintReport()->setFocus();
        QTest::keyClick(v.cmdPrintReport(), Qt::Key_Return); // Enter on the button: one more job
        // There is no condition to wait on here, so a fixed 300 ms pause lets the second job land.
        QTest::qWait(300);
        EXPECT_EQ(jobs.printed.size(), 2u);

        QTest::keyClick(&v, Qt::Key_S, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(out.filePath("client2.pdf")); }));
        EXPECT_EQ(PdfPageCount(out.filePath("client2.pdf")), 3);

        QTest::keyClick(&v, Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !v.isVisible(); }));
        EXPECT_TRUE(prompts.AskedSoFar().empty());
    }
    // After the viewer is destroyed, both report.prn and the stale screen copy are gone.
    EXPECT_FALSE(QFile::exists(s.state.StationFile("report.prn")));
    EXPECT_FALSE(QFile::exists(s.state.StationFile("REPORT.SCR")));
}

TEST(ViewReport, AReportThatCannotBeComposedIsNamedAndTheViewerCloses) {
    WindowStation s(1);
    WindowPrompts prompts;
    prompts.QueueAnswer(A::Ok);
    // Composing throws, so the viewer shows one message naming the client slot, its stored name
    // and the cause, then exec returns Rejected.
    struct Failing : RecordingJobs {
        void ComposeReport(ProgramState&) override { throw std::runtime_error("INVAL.TXT is missing"); }
    } jobs;
    frmViewReport v(s.state, prompts, jobs, nullptr);
    EXPECT_EQ(v.exec(), QDialog::Rejected);
    ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
    EXPECT_EQ(prompts.AskedSoFar()[0].text, "The report of client 1 (CLIENT 1) could not be composed.\rINVAL.TXT is missing");
}

TEST(PrintSelected, ListsClientsAsStoredAndPrintsTheTickedOnesInListOrder) {
    WindowStation s(4);
    ClientRecord& longName = s.state.ClientTable.at(3);
    longName.Set(Field::Name, QString(25, QLatin1Char('Z')));
    WindowPrompts prompts;
    RecordingJobs jobs;
    frmPrintSelected w(s.state, prompts, jobs, nullptr);
    ShowActive(w);
    QListWidget* list = w.lbNameDisplay();
    ASSERT_EQ(list->count(), 4);
    // Names are padded to 25 characters after "n-": "CLIENT 1" has 8 characters plus 17 spaces,
    // and a 25-character name gets no padding.
    EXPECT_EQ(list->item(0)->text(), "1-CLIENT 1" + QString(17, QLatin1Char(' ')));
    EXPECT_EQ(list->item(2)->text(), "3-" + QString(25, QLatin1Char('Z')));
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(w.Kit()->Prompt(), "Use up or down arrow keys or mouse to select client.");
    EXPECT_TRUE(w.Kit()->MenuChoice(0)->isEnabled());
    EXPECT_TRUE(w.findChild<QPlainTextEdit*>("txtInstructions")->toPlainText().startsWith("- Select the client names of the\n"));

    // Down to client 2 and tick it, down to 4 and tick it.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    TabTo(w.Kit()->MenuChoice(0));
    EXPECT_EQ(w.Kit()->Prompt(), "Print selected client reports");
    QTest::keyClick(w.Kit()->MenuChoice(0), Qt::Key_Return);
    ASSERT_EQ(jobs.printed.size(), 2u);
    EXPECT_EQ(jobs.printed[0], StandInReport(2));
    EXPECT_EQ(jobs.printed[1], StandInReport(4));
    // Batch copy 2 holds client 4's report, because copies follow list order, and client 4 stays
    // current.
    EXPECT_EQ(ReadBytes(BatchCopyPath(s.state, 2)), StandInReport(4));
    EXPECT_EQ(s.state.CurrentClient, 4);
    EXPECT_FALSE(w.isVisible());
}

TEST(PrintSelected, NothingTickedPrintsNothingAndReturnCancels) {
    WindowStation s(2);
    WindowPrompts prompts;
    RecordingJobs jobs;
    {
        frmPrintSelected w(s.state, prompts, jobs, nullptr);
        ShowActive(w);
        TabTo(w.Kit()->MenuChoice(0));
        // With nothing ticked, Execute closes the window without composing anything.
        QTest::keyClick(w.Kit()->MenuChoice(0), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    }
    {
        frmPrintSelected w(s.state, prompts, jobs, nullptr);
        ShowActive(w);
        TabTo(w.Kit()->MenuChoice(1));
        QTest::keyClick(w.Kit()->MenuChoice(1), Qt::Key_Return); // Select All
        EXPECT_EQ(w.lbNameDisplay()->selectedItems().size(), 2);
        // Right moves the focus from Select All to the next menu button, whose prompt is the
        // cancel one; Return there closes with no jobs.
        QTest::keyClick(w.Kit()->MenuChoice(1), Qt::Key_Right);
        EXPECT_EQ(w.Kit()->Prompt(), "Cancel selections and printing.");
        QTest::keyClick(w.Kit()->MenuChoice(2), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    }
    // composed counts over both windows, so neither one composed a report.
    EXPECT_EQ(jobs.composed, 0);
    EXPECT_TRUE(jobs.printed.empty());
}

// ---- With the CUPS PDF queue of scripts/test ----------------------------------------------

TEST(SupervisorPrinting, PrintAboveCurrentClientsReportMakesOnePdfPagedLikeTheReport) {
    const QString pdfDir = PdfQueueDir();
    // The skip happens only when the queue is absent; under QOR_REQUIRE_SERVICES the test has
    // already failed in PdfQueueDir.
    if (pdfDir.isEmpty()) GTEST_SKIP() << "no CUPS PDF queue";
    WindowStation s(2);
    s.state.CurrentClient = 2;
    WindowPrompts prompts;
    prompts.QueueAnswer(A::Ok); // an unexpected message is answered (and fails the test) at once
    frmSupervisorOptions w(s.state, prompts);
    StandInComposer jobs; // real printing
    w.SetReportJobs(&jobs);
    int pieces = 0;
    ModalSteps steps;
    // The first step types the code into the input box; the second runs once the viewer is up,
    // counts the form-feed pieces of report.prn, prints once and cancels.
    steps.Then("frmMyInputBox", [](QWidget* box) { TypeIntoInputBox(box, kCodeLower); })
        .Then("frmViewReport", [&](QWidget* viewer) {
            pieces = QString::fromUtf8(ReadBytes(s.state.StationFile("report.prn"))).split('\f').size();
            auto* v = static_cast<frmViewReport*>(viewer);
            QTest::keyClick(v->cmdPrintReport(), Qt::Key_Return);
            v->cmdCancel()->setFocus();
            QTest::keyClick(v->cmdCancel(), Qt::Key_Return);
        });
    ShowActive(w);
    TabTo(w.Kit()->MenuChoice(0));
    QTest::keyClick(w.Kit()->MenuChoice(0), Qt::Key_Return);
    // Done means both modal steps ran before Execute returned.
    EXPECT_TRUE(steps.Done());
    EXPECT_TRUE(prompts.AskedSoFar().empty());
    ASSERT_EQ(pieces, 3);
    const QStringList pdfs = WaitForPdfs(pdfDir, 1, 30000);
    ASSERT_EQ(pdfs.size(), 1);
    // The PDF's page count equals the number of pieces, so each form feed starts a printed page.
    EXPECT_EQ(PdfPageCount(pdfs[0]), pieces);
}

TEST(SupervisorPrinting, SelectAllOnAFullDiskMakes51CopiesAnd51PrintJobs) {
    const QString pdfDir = PdfQueueDir();
    if (pdfDir.isEmpty()) GTEST_SKIP() << "no CUPS PDF queue";
    WindowStation s(51);
    WindowPrompts prompts;
    prompts.QueueAnswer(A::Ok);
    StandInComposer jobs;
    frmPrintSelected w(s.state, prompts, jobs, nullptr);
    ShowActive(w);
    TabTo(w.Kit()->MenuChoice(1));
    QTest::keyClick(w.Kit()->MenuChoice(1), Qt::Key_Return);
    // Left moves the focus back from Select All to the print button before Return.
    QTest::keyClick(w.Kit()->MenuChoice(1), Qt::Key_Left);
    QTest::keyClick(w.Kit()->MenuChoice(0), Qt::Key_Return);
    EXPECT_TRUE(prompts.AskedSoFar().empty());
    EXPECT_EQ(w.LastBatch().printed, 51);
    // With every client selected in order, copy n is client n's report.
    for (int n = 1; n <= 51; ++n) EXPECT_EQ(ReadBytes(BatchCopyPath(s.state, n)), StandInReport(n)) << n;
    // 51 jobs get up to 180 seconds to land as complete PDFs.
    const QStringList pdfs = WaitForPdfs(pdfDir, 51, 180000);
    EXPECT_EQ(pdfs.size(), 51);
}
