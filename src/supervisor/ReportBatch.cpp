/*
 * Prints a batch of client reports in two passes. Each report is first composed and copied to its
 * own numbered scratch file, then each copy is put back as the report file and printed. Any
 * exception stops the batch at that client with a message naming it and how many reports were
 * printed. Progress counts two steps per client.
 */
#include "supervisor/ReportBatch.h"

#include "scoring/ScoreAndPrint.h"
#include "shell/AtomicFile.h"
#include "shell/PlatformError.h"

#include <QFile>
#include <cerrno>
#include <exception>

namespace ReportBatchMessages {
const QString Title = QStringLiteral("Print Report");
} // namespace ReportBatchMessages

// k is the position in the batch, not the slot, e.g. the third report goes to temp3.
QString BatchCopyPath(const ProgramState& state, int k) {
    return state.StationFile(QStringLiteral("temp%1").arg(k));
}

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    // errno may be zero after a QFile failure, so a fixed error number is used then.
    if (!f.open(QIODevice::ReadOnly)) throw PlatformError::FromErrno(errno ? errno : ENOENT, path);
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) throw PlatformError::FromErrno(errno ? errno : EIO, path);
    return bytes;
}

// Rethrows to recover a message: a ReportError gives its Message, a std::exception its what() as
// UTF-8, and anything else a fixed text.
QString Cause(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ReportError& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error.");
    }
}

void ReportStop(const ProgramState& state, PromptService& prompts, int slot, const QString& doing,
                const std::exception_ptr& error, const BatchResult& result, int count) {
    // E.g. "...could not be printed.\r<cause>\r\rThe batch stopped at this client: 2 of 5 reports
    // were printed."
    const QString text = ReportErrorText(state, slot, doing, error) + "\r\r" +
        QStringLiteral("The batch stopped at this client: %1 of %2 reports were printed.")
            .arg(result.printed)
            .arg(count);
    prompts.Show(ReportBatchMessages::Title, text, PromptService::Icon::Error);
}

} // namespace

void WriteScratchFile(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    // Truncated so a shorter copy leaves no tail of an older file. A short write or a failed flush
    // is reported as EIO unless errno says otherwise.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw PlatformError::FromErrno(errno ? errno : EACCES, path);
    if (out.write(bytes) != bytes.size() || !out.flush()) throw PlatformError::FromErrno(errno ? errno : EIO, path);
}

void CopyOver(const QString& from, const QString& to) { WriteScratchFile(to, ReadAll(from)); }

// Copies the report file that ComposeReport leaves at ReportFilePath to the batch copy's path.
void ReportJobs::ComposeReportCopy(ProgramState& state, const QString& path) {
    ComposeReport(state);
    CopyOver(ReportFilePath(state), path);
}

QString ReportErrorText(const ProgramState& state, int slot, const QString& doing, const std::exception_ptr& error) {
    const QString name = state.ClientTable.at(size_t(slot)).Trimmed(Field::Name);
    return QStringLiteral("The report of client %1 (%2) could not be %3.").arg(slot).arg(name, doing) +
           "\r" + Cause(error);
}

BatchResult PrintReportBatch(ProgramState& state, ReportJobs& jobs, PromptService& prompts,
                             const std::vector<int>& clients,
                             const std::function<void(const BatchProgress&)>& progress) {
    BatchResult result;
    const int count = int(clients.size());
    // The total is 2 × count: compose k reports k−1 done and print k reports count+k−1, e.g. with
    // 3 clients compose 0–2, print 3–5, final 6.
    auto tell = [&](int done, const QString& what) {
        if (progress) progress({done, 2 * count, what});
    };
    BusyScope busy(prompts);

    // Every report is composed before any is printed, so a compose failure prints nothing.
    for (int k = 1; k <= count; ++k) {
        const int slot = clients[size_t(k - 1)];
        tell(k - 1, QStringLiteral("Composing report %1 of %2").arg(k).arg(count));
        // Set before composing because ComposeReport works from the program state.
        state.CurrentClient = int16_t(slot);
        try {
            jobs.ComposeReportCopy(state, BatchCopyPath(state, k));
        } catch (...) {
            ReportStop(state, prompts, slot, QStringLiteral("composed"), std::current_exception(), result, count);
            result.stopped = true;
            return result;
        }
        ++result.composed;
    }
    for (int k = 1; k <= count; ++k) {
        const int slot = clients[size_t(k - 1)];
        tell(count + k - 1, QStringLiteral("Printing report %1 of %2").arg(k).arg(count));
        state.CurrentClient = int16_t(slot); // the printer names the job after it
        try {
            // report.prn is replaced whole, as every report is; only the batch copies are scratch.
            AtomicFile::Write(ReportFilePath(state), ReadAll(BatchCopyPath(state, k)));
            jobs.PrintReport(state);
        } catch (...) {
            ReportStop(state, prompts, slot, QStringLiteral("printed"), std::current_exception(), result, count);
            result.stopped = true;
            return result;
        }
        ++result.printed;
    }
    tell(2 * count, QString());
    return result;
}

BatchResult PrintAllReports(ProgramState& state, ReportJobs& jobs, PromptService& prompts,
                            const std::function<void(const BatchProgress&)>& progress) {
    std::vector<int> clients;
    for (int n = 1; n <= state.RecordCount; ++n) clients.push_back(n);
    BatchResult result = PrintReportBatch(state, jobs, prompts, clients, progress);
    // Whichever client the batch ended or stopped on, CurrentClient returns to the first client,
    // or to 0 with no records.
    state.CurrentClient = state.RecordCount > 0 ? 1 : 0;
    return result;
}
