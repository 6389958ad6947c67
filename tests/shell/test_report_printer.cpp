// Printing report text: a real PDF from Qt's PDF engine, and real CUPS queues (the default
// "PDF" queue and the "Capture" queue that keeps each job as Qt sent it) started by
// scripts/test. Pages and text are read back with poppler's pdfinfo and pdftotext.
#include "shell/ReportPaging.h"
#include "shell/ReportPrinter.h"
#include "shell/WindowPrompts.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PageCount(const QString& pdf) {
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(Run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString PageText(const QString& pdf, int page) {
    return Run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
}

// Three pages as the report writer lays them out: a form feed alone on a line before each
// new page. The second page holds 75 lines, more than a sheet takes at 11.5 pt.
QString ThreePageReport() {
    QString t = QStringLiteral("QOR-II REPORT page one\n");
    for (int i = 1; i <= 20; ++i) t += QStringLiteral("one %1\n").arg(i);
    t += QStringLiteral("\f\n");
    for (int i = 1; i <= 75; ++i) t += QStringLiteral("two line %1").arg(i, 2, 10, QLatin1Char('0')) +
                                         QString(60, QLatin1Char('.')) + QStringLiteral("end\n");
    t += QStringLiteral("\f\nthird page LAST LINE\n");
    return t;
}

void ExpectThreePages(const QString& pdf) {
    ASSERT_EQ(PageCount(pdf), 3) << pdf.toStdString();
    EXPECT_TRUE(PageText(pdf, 1).contains(QStringLiteral("QOR-II REPORT page one")));
    EXPECT_FALSE(PageText(pdf, 1).contains(QStringLiteral("two line")));
    const QString two = PageText(pdf, 2);
    EXPECT_TRUE(two.contains(QStringLiteral("two line 01")));
    EXPECT_TRUE(two.contains(QStringLiteral("two line 75") + QString(60, QLatin1Char('.')) +
                             QStringLiteral("end"))) // 80 columns, not cut
        << two.toStdString();
    EXPECT_TRUE(PageText(pdf, 3).contains(QStringLiteral("third page LAST LINE")));
    const QString fonts = Run(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationMono")) || fonts.contains(QStringLiteral("CourierNew")))
        << fonts.toStdString();
}

QString WaitForFile(const QString& dir, const QString& filter, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        const QStringList files = QDir(dir).entryList({filter}, QDir::Files, QDir::Time);
        if (!files.isEmpty()) {
            const QString path = QDir(dir).filePath(files.front());
            // Finished when its size stops changing.
            qint64 size = QFileInfo(path).size();
            QThread::msleep(300);
            if (size > 0 && QFileInfo(path).size() == size) return path;
        }
        QThread::msleep(100);
    }
    return {};
}

// CUPS is one per machine: another test run may have pointed the queues at its own folders
// since this run started. Ask CUPS (and cups-pdf's configuration) where they write now.
QString CaptureFolder() {
    const QString v = Run(QStringLiteral("lpstat"), {QStringLiteral("-v"), QStringLiteral("Capture")});
    const auto m = QRegularExpression(QStringLiteral("qorcapture:(\\S+)")).match(v);
    return m.hasMatch() ? m.captured(1) : qEnvironmentVariable("QOR_CAPTURE_DIR");
}

bool NeedService(const char* variable) {
    if (!qEnvironmentVariableIsEmpty(variable)) return true;
    if (ServicesRequired()) ADD_FAILURE() << variable << " is not set: CUPS was not started";
    return false;
}

} // namespace

TEST(ReportPrinter, ThreePiecesMakeThreeSheetsAndALongPieceStaysOnItsSheet) {
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(PrintReportTextToPdf(ThreePageReport(), dir.filePath(QStringLiteral("report.pdf")), &error))
        << error.toStdString();
    ExpectThreePages(dir.filePath(QStringLiteral("report.pdf")));
}

TEST(ReportPrinter, UnwritablePdfIsAFailureNotASilentSuccess) {
    QString error;
    EXPECT_FALSE(PrintReportTextToPdf(QStringLiteral("x"), QStringLiteral("/nonexistent-folder/report.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ReportPrinter, CaptureQueueReceivesTheReportAsSent) {
    if (!NeedService("QOR_CAPTURE_DIR")) GTEST_SKIP() << "no CUPS capture queue";
    const QString dir = CaptureFolder();
    const QStringList before = QDir(dir).entryList(QDir::Files);
    const QString marker = QStringLiteral("QOR-II REPORT page one");
    QPrinter printer(QPrinterInfo::printerInfo(QStringLiteral("Capture")), QPrinter::HighResolution);
    ASSERT_EQ(printer.printerName(), QStringLiteral("Capture"));
    printer.setDocName(QStringLiteral("capture-test"));
    ASSERT_TRUE(PrintReportText(ThreePageReport(), printer));
    QString job;
    QElapsedTimer t;
    t.start();
    while (job.isEmpty() && t.elapsed() < 20000) {
        for (const QString& f : QDir(dir).entryList(QDir::Files))
            if (!before.contains(f)) {
                const QString candidate = WaitForFile(dir, f, 5000);
                if (!candidate.isEmpty() && PageText(candidate, 1).contains(marker)) job = candidate;
            }
        QThread::msleep(100);
    }
    ASSERT_FALSE(job.isEmpty()) << "no job reached the capture queue";
    ExpectThreePages(job);
}

TEST(ReportPrinter, ReportFileReachesTheDefaultPdfQueue) {
    if (!NeedService("QOR_PDF_DIR")) GTEST_SKIP() << "no CUPS PDF queue";
    QTemporaryDir station;
    ProgramState state = ProgramState::ForStation(station.path());
    const QString text = ThreePageReport();
    WriteBytes(state.StationFile(kReportFileName), text.toUtf8());
    const QString dir = qEnvironmentVariable("QOR_PDF_DIR"); // this run's default printer writes there
    const QStringList before = QDir(dir).entryList(QDir::Files);
    WindowPrompts prompts;
    prompts.NeverShowBoxes();
    prompts.QueueAnswer(PromptService::Answer::Ok); // answers an unexpected error box at once
    ASSERT_TRUE(PrintReportFile(state, prompts));
    EXPECT_TRUE(prompts.AskedSoFar().empty());
    // cups-pdf writes Type 3 fonts pdftotext cannot read back: the page count tells here.
    QString pdf;
    QElapsedTimer t;
    t.start();
    while (pdf.isEmpty() && t.elapsed() < 30000) {
        for (const QString& f : QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files))
            if (!before.contains(f) && f.contains(QStringLiteral("report"), Qt::CaseInsensitive))
                pdf = WaitForFile(dir, f, 10000);
        QThread::msleep(100);
    }
    ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote nothing into " << dir.toStdString();
    EXPECT_EQ(PageCount(pdf), 3);
}

// Run by its own ctest entry with CUPS_SERVER pointing nowhere: no printer at all.
TEST(ReportPrinterNoPrinter, SaysSoInsteadOfSucceeding) {
    if (qEnvironmentVariable("CUPS_SERVER") != QLatin1String("/nonexistent/cups.sock"))
        GTEST_SKIP() << "runs as test_shell_print_noprinter";
    QTemporaryDir station;
    ProgramState state = ProgramState::ForStation(station.path());
    WriteBytes(state.StationFile(kReportFileName), "page\n");
    WindowPrompts prompts;
    prompts.NeverShowBoxes();
    prompts.QueueAnswer(PromptService::Answer::Ok);
    prompts.QueueAnswer(PromptService::Answer::Ok);
    EXPECT_FALSE(PrintReportFile(state, prompts));
    ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
    EXPECT_EQ(prompts.AskedSoFar()[0].title, ReportPrint::PrinterErrorTitle);
    EXPECT_EQ(prompts.AskedSoFar()[0].text, ReportPrint::NoPrinterText);
    // A missing report file is said too.
    QFile::remove(state.StationFile(kReportFileName));
    EXPECT_FALSE(PrintReportFile(state, prompts));
    EXPECT_TRUE(prompts.AskedSoFar().back().text.startsWith(QStringLiteral("Error 53")));
}
