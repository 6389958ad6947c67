/*
 * Scores one client of the loaded table from the station folder's scoring tables and paragraphs,
 * composes the report text and, on the print path, writes it whole to report.prn or to another
 * given path. LoadStationClient builds, for the command line, the ProgramState the other two read:
 * the station folder, a data disk checked through its TID file, the disk's publisher variant, the
 * client table and the current client. Failures of the file layer come back as ReportError naming
 * the path.
 */
#include "scoring/ScoreAndPrint.h"

#include "scoring/Paragraphs.h"
#include "scoring/ScoringFiles.h"
#include "shell/AtomicFile.h"
#include "shell/ClientFile.h"
#include "shell/DataDisk.h"
#include "shell/PlatformError.h"

#include <QFile>

QString ReportFilePath(const ProgramState& state) { return state.StationFile(QLatin1String(ScoringFiles::ReportFile)); }

ReportRun ScoreAndComposeReport(const ProgramState& state, int slot, const ReportOptions& options) {
    // Slots count from 1, so slot 0, which LoadStationClient uses for "no client current", is
    // refused here.
    if (slot < 1 || slot > ProgramState::MaxClients)
        throw ReportError(QStringLiteral("There is no client %1 to report on.").arg(slot));
    const ScoringData data = LoadScoringTables(state.StationDir);
    const ClientRecord& client = state.ClientTable[size_t(slot)];
    // ReportInput holds a reference to the result, so the result is placed in run before
    // ComposeReport is called and the text is filled in afterwards.
    ReportRun run{ScoreClient(client, data.tables), QString()};
    const ParagraphSource paragraphs = StationParagraphs(state.StationDir);
    run.text = ComposeReport(ReportInput{run.result, client, slot, data.tables, data.texts, paragraphs, options});
    return run;
}

ReportRun ScoreAndPrintReport(const ProgramState& state, const ReportOptions& options, const QString& outPath) {
    ReportRun run = ScoreAndComposeReport(state, state.CurrentClient, options);
    // An empty outPath selects report.prn in the station folder.
    const QString path = outPath.isEmpty() ? ReportFilePath(state) : outPath;
    try {
        AtomicFile::Write(path, run.text.toUtf8());
    } catch (const PlatformError& e) {
        throw ReportError(QStringLiteral("The report %1 cannot be written: %2").arg(path, e.Description()));
    }
    return run;
}

ProgramState LoadStationClient(const QString& stationDir, const QString& diskDir, int client) {
    ProgramState state = ProgramState::ForStation(stationDir);
    state.DataDiskPath = diskDir;
    QFile tid(FindDiskFile(diskDir, QLatin1String(kTidFileName)));
    // A disk with no TID file is refused before its client file is looked for.
    if (!tid.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("%1 is not a data disk: it has no TID file.").arg(diskDir));
    // Only the first 4096 bytes of the TID file are parsed.
    const DiskIdentity id = ParseDiskIdentity(tid.read(4096));
    if (id.marker != QLatin1String(kDiskMarker) || id.serial.isEmpty())
        throw ReportError(QStringLiteral("%1 is not a data disk: its TID file is not one of ours.").arg(diskDir));
    state.PublisherVariant = id.variant;
    state.ClientFilePath = FindDiskFile(diskDir, QLatin1String(kClientFileName));
    try {
        LoadClientTable(state);
    } catch (const PlatformError& e) {
        throw ReportError(QStringLiteral("%1 cannot be read: %2").arg(state.ClientFilePath, e.Description()));
    }
    // Client 0 is accepted and leaves no client current; the upper bound is the number of records
    // actually loaded, not MaxClients.
    if (client < 0 || client > state.RecordCount)
        throw ReportError(QStringLiteral("client %1 is not on the disk (it holds %2 clients)").arg(client).arg(state.RecordCount));
    state.CurrentClient = int16_t(client);
    return state;
}
