/*
 * Shared helpers for the supervisor window tests: a station folder with sample clients loaded into
 * the table, a composer that writes a fixed three-page report, a print recorder, a driver that
 * acts on modal windows as they appear, and helpers for the CUPS PDF queue. A ModalSteps must
 * exist before the call that opens the modal windows, because its steps run only from the event
 * loop those windows enter. PDF tests empty the queue with PdfQueueDir first, then poll it with
 * WaitForPdfs and count pages with PdfPageCount.
 */
#include "SupervisorTestKit.h"

#include "scoring/ScoreAndPrint.h"
#include "supervisor/ReportBatch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

// state is built from dir.path() in the initialiser list, which works only because dir is declared
// before state and members are built in declaration order. Slots are filled from 1, and an empty
// station gets current client 0.
WindowStation::WindowStation(int clients) : state(ProgramState::ForStation(dir.path())) {
    for (int n = 1; n <= clients; ++n) state.ClientTable.at(size_t(n)) = SampleRecord(n);
    state.RecordCount = int16_t(clients);
    state.CurrentClient = clients > 0 ? 1 : 0;
}

// Client 2 gives a name line and then "\f" lines for pages 2 and 3, so splitting the text on form
// feeds yields three pieces.
QByteArray StandInReport(int client) {
    QByteArray text = "       NAME: CLIENT " + QByteArray::number(client) + "\n";
    for (int page = 2; page <= 3; ++page)
        text += "\f\n       PAGE " + QByteArray::number(page) + " OF CLIENT " + QByteArray::number(client) + "\n";
    return text;
}

void StandInComposer::ComposeReport(ProgramState& state) {
    ++composed;
    // The options are read at compose time, so pagesSeen holds what the window had set for each
    // composition.
    if (pages) pagesSeen.push_back(pages());
    WriteBytes(ReportFilePath(state), StandInReport(state.CurrentClient));
}

void RecordingJobs::PrintReport(ProgramState& state) { printed.push_back(ReadBytes(ReportFilePath(state))); }

ModalSteps::ModalSteps() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (steps_.empty() || !modal || !modal->isVisible() || QApplication::activeWindow() != modal) return;
        if (!modal->inherits(steps_.front().className.toLatin1().constData())) return;
        // The step is copied and popped before act runs, so a timer tick inside an event loop that
        // act enters sees the next step and not this one again.
        Step step = steps_.front();
        steps_.pop_front();
        step.act(modal);
    });
    timer_.start();
}

ModalSteps& ModalSteps::Then(const char* className, std::function<void(QWidget*)> act) {
    steps_.push_back({QString::fromLatin1(className), std::move(act)});
    return *this;
}

void TypeIntoInputBox(QWidget* box, const QString& text) {
    auto* input = box->findChild<QLineEdit*>(QStringLiteral("txtInput"));
    ASSERT_NE(input, nullptr);
    input->setFocus();
    QTest::keyClicks(input, text);
    QTest::keyClick(input, Qt::Key_Return);
    auto* ok = box->findChild<QWidget*>(QStringLiteral("cmdMenuChoice_0"));
    ASSERT_TRUE(ok && ok->hasFocus());
    QTest::keyClick(ok, Qt::Key_Return);
}

QString PdfQueueDir() {
    const QString dir = qEnvironmentVariable("QOR_PDF_DIR");
    if (dir.isEmpty()) {
        if (ServicesRequired()) ADD_FAILURE() << "QOR_PDF_DIR is not set: CUPS was not started";
        return {};
    }
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

QStringList WaitForPdfs(const QString& dir, int count, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    QStringList done;
    while (t.elapsed() < timeoutMs) {
        // QDir::Time sorts newest first and Reversed turns that round, which gives oldest first.
        QStringList files = QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed);
        if (files.size() >= count) {
            // Finished when no size changes any more.
            qint64 before = 0, after = 0;
            for (const QString& f : files) before += QFileInfo(QDir(dir).filePath(f)).size();
            QThread::msleep(300);
            for (const QString& f : files) after += QFileInfo(QDir(dir).filePath(f)).size();
            // Equal totals across the 300 ms pause count as finished; if they differ, the loop
            // waits and checks again.
            if (before == after) {
                for (const QString& f : files) done << QDir(dir).filePath(f);
                return done;
            }
        }
        QThread::msleep(100);
    }
    for (const QString& f : QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files)) done << QDir(dir).filePath(f);
    return done;
}

int PdfPageCount(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    // Returns -1 when pdfinfo prints no "Pages:" line, for example when it fails or does not
    // finish within 30 seconds.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
