#pragma once
// What the supervisor's window tests share: a station folder with a loaded client table, a
// report composer that stands in for the scoring module, modal-window driving and the CUPS
// PDF queue.
#include "support/TestSupport.h"

#include "supervisor/StationLinks.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>

// A station folder in a temporary folder and a client table of `clients` sample clients
// (nothing on a disk: the windows here never write records, except through DeleteNames,
// whose tests use a real disk).
struct WindowStation {
    explicit WindowStation(int clients);
    QTemporaryDir dir;
    ProgramState state;
};

// The report of a client as the stand-in composer writes it: three pages, a form feed alone
// on a line before each new page, as the report writer lays out report.prn.
QByteArray StandInReport(int client);

// Composes StandInReport (a stand-in for the scoring module, which has its own tests) and
// prints for real on the default CUPS queue through the station's printing.
struct StandInComposer : StationReportJobs {
    void ComposeReport(ProgramState& state) override;
    int composed = 0;
    std::vector<ReportOptions> pagesSeen;
    std::function<ReportOptions()> pages;
};

// Composes as above and records prints instead of printing.
struct RecordingJobs : StandInComposer {
    void PrintReport(ProgramState& state) override;
    std::vector<QByteArray> printed;
};

// Acts on modal windows as a user would, one step per window, in order, while the test runs
// code that opens them. A step runs when the active modal window is of its class.
class ModalSteps {
public:
    ModalSteps();
    ModalSteps& Then(const char* className, std::function<void(QWidget*)> act);
    bool Done() const { return steps_.empty(); }

private:
    struct Step {
        QString className;
        std::function<void(QWidget*)> act;
    };
    std::deque<Step> steps_;
    QTimer timer_;
};

// Types text and presses Enter twice in an input box (Enter moves to "Information OK").
void TypeIntoInputBox(QWidget* box, const QString& text);

// The CUPS PDF queue of scripts/test (QOR_PDF_DIR), emptied; empty when there is none (the
// test then fails under QOR_REQUIRE_SERVICES=1, and skips otherwise).
QString PdfQueueDir();
// Waits until `count` PDFs are complete in `dir`; returns them, oldest first.
QStringList WaitForPdfs(const QString& dir, int count, int timeoutMs);
int PdfPageCount(const QString& pdf);
