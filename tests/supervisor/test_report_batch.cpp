// The batch-print plan: compose every report first (with its temp copy), then print the copies
// in order, one job each. The scoring and the printer are stood in for by a recorder here: the
// plan is what is tested; the real composition and a real CUPS queue are used by the window
// tests.
#include "support/TestSupport.h"

#include "scoring/ScoreAndPrint.h"
#include "supervisor/ReportBatch.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Logs each compose and print in events in call order, so the tests can check that every compose
// comes before any print, and it can throw at a chosen client or a chosen print job.
struct RecordingJobs : ReportJobs {
    void ComposeReport(ProgramState& state) override {
        events.push_back(QStringLiteral("compose %1").arg(state.CurrentClient));
        // The compose is logged before the throw, so the failing client shows up in events.
        if (state.CurrentClient == failComposeAt) throw std::runtime_error("QOR2B.TXT: line 7 is missing");
        WriteBytes(ReportFilePath(state), QStringLiteral("REPORT OF CLIENT %1\n").arg(state.CurrentClient).toUtf8());
    }
    void PrintReport(ProgramState& state) override {
        // printed.size() + 1 is the number of this job, counted from 1, so with failPrintAt 2 the
        // first print succeeds and the second throws before it is logged.
        if (int(printed.size()) + 1 == failPrintAt) throw std::runtime_error("No printer is set up.");
        printed.push_back(ReadBytes(ReportFilePath(state)));
        events.push_back(QStringLiteral("print %1").arg(state.CurrentClient));
    }
    // -1 never matches, because slots and job numbers start at 1.
    int failComposeAt = -1; // client slot
    int failPrintAt = -1;   // n-th print job
    QStringList events;
    std::vector<QByteArray> printed;
};

struct Station {
    explicit Station(int clients) : state(ProgramState::ForStation(dir.path())) {
        for (int n = 1; n <= clients; ++n) state.ClientTable.at(size_t(n)) = SampleRecord(n);
        state.RecordCount = int16_t(clients);
        state.CurrentClient = clients > 0 ? 1 : 0;
    }
    // Copies are numbered by position in the batch and not by client slot, as the {2, 5} test
    // shows.
    QByteArray Copy(int k) const { return ReadBytes(BatchCopyPath(state, k)); }
    QTemporaryDir dir;
    ProgramState state;
};

QByteArray ReportOf(int n) { return QStringLiteral("REPORT OF CLIENT %1\n").arg(n).toUtf8(); }

} // namespace

TEST(ReportBatch, PrintAllComposesAllFirstKeepsTempCopiesAndReturnsToClientOne) {
    Station s(3);
    RecordingJobs jobs;
    ScriptedPrompts prompts;
    std::vector<BatchProgress> seen;
    BatchResult r = PrintAllReports(s.state, jobs, prompts, [&](const BatchProgress& p) { seen.push_back(p); });

    EXPECT_EQ(jobs.events, QStringList({"compose 1", "compose 2", "compose 3", "print 1", "print 2", "print 3"}));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(s.Copy(n), ReportOf(n)) << n;
        EXPECT_EQ(jobs.printed[size_t(n - 1)], ReportOf(n)) << n;
    }
    EXPECT_EQ(s.state.CurrentClient, 1);
    EXPECT_EQ(r.composed, 3);
    EXPECT_EQ(r.printed, 3);
    EXPECT_FALSE(r.stopped);
    EXPECT_TRUE(prompts.asked.empty());
    // Progress climbs one step per report composed and per report printed, to the end.
    ASSERT_FALSE(seen.empty());
    // Three composes and three prints make a total of 6; done runs from 0 to 6, so the callback
    // fires seven times.
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].total, 6);
        EXPECT_EQ(seen[i].done, int(i));
    }
    EXPECT_EQ(seen.back().done, 6);
}

TEST(ReportBatch, SelectedClientsAreNumberedInBatchOrderAndLeaveTheLastCurrent) {
    Station s(6);
    // A stale copy is written first, so the test can show that the batch overwrites it.
    WriteBytes(BatchCopyPath(s.state, 1), "an old batch's copy");
    RecordingJobs jobs;
    ScriptedPrompts prompts;
    // Clients 2 and 5 become copies 1 and 2; no copy 3 is made, and client 5, the last one
    // handled, stays current.
    BatchResult r = PrintReportBatch(s.state, jobs, prompts, {2, 5});
    EXPECT_EQ(jobs.events, QStringList({"compose 2", "compose 5", "print 2", "print 5"}));
    EXPECT_EQ(s.Copy(1), ReportOf(2)); // overwritten
    EXPECT_EQ(s.Copy(2), ReportOf(5));
    EXPECT_FALSE(QFile::exists(BatchCopyPath(s.state, 3)));
    EXPECT_EQ(s.state.CurrentClient, 5);
    EXPECT_EQ(r.printed, 2);

    // Nothing selected: nothing composed, nothing printed.
    RecordingJobs none;
    EXPECT_EQ(PrintReportBatch(s.state, none, prompts, {}).composed, 0);
    EXPECT_TRUE(none.events.isEmpty());
}

TEST(ReportBatch, AnErrorStopsTheBatchAtThatClientNamingClientAndCause) {
    struct Case {
        int failComposeAt, failPrintAt;
        QStringList events;
        int printed;
        const char* needle;
    } cases[] = {
        {2, -1, {"compose 1", "compose 2"}, 0,
         "The report of client 2 (CLIENT 2) could not be composed.\rQOR2B.TXT: line 7 is missing"},
        {-1, 2, {"compose 1", "compose 2", "compose 3", "print 1"}, 1,
         "The report of client 2 (CLIENT 2) could not be printed.\rNo printer is set up."},
    };
    // Each case gets a fresh station; a compose failure at client 2 leaves 0 printed, and a
    // failure on the second print, which comes after all three composes, leaves 1 printed.
    for (const Case& c : cases) {
        Station s(3);
        RecordingJobs jobs;
        jobs.failComposeAt = c.failComposeAt;
        jobs.failPrintAt = c.failPrintAt;
        ScriptedPrompts prompts;
        BatchResult r = PrintAllReports(s.state, jobs, prompts);
        EXPECT_TRUE(r.stopped);
        EXPECT_EQ(jobs.events, c.events);
        EXPECT_EQ(r.printed, c.printed);
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].title, "Print Report");
        EXPECT_TRUE(prompts.asked[0].text.contains(c.needle)) << prompts.asked[0].text.toStdString();
        EXPECT_TRUE(prompts.asked[0].text.contains(QStringLiteral("%1 of 3 reports were printed").arg(c.printed)));
        // Even a stopped batch puts client 1 back as the current client.
        EXPECT_EQ(s.state.CurrentClient, 1);
    }
}

TEST(ReportBatch, ACopyThatCannotBeWrittenStopsTheBatch) {
    Station s(2);
    // The folder takes the path the second copy needs, so writing that copy fails after client 1
    // is composed; the message reports it as a compose failure.
    QDir(s.dir.path()).mkdir("temp2"); // a folder where the copy should go
    RecordingJobs jobs;
    ScriptedPrompts prompts;
    BatchResult r = PrintAllReports(s.state, jobs, prompts);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.composed, 1);
    EXPECT_TRUE(jobs.printed.empty());
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_TRUE(prompts.asked[0].text.contains("client 2 (CLIENT 2) could not be composed")) << prompts.asked[0].text.toStdString();
}
