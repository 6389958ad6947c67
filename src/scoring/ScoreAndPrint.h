#pragma once
#include "scoring/ReportComposer.h"
#include "scoring/Scoring.h"
#include "shell/ProgramState.h"

#include <QString>

// The report run of the station: score the current client from the tables of the station
// folder and write report.prn there.

struct ReportRun {
    ScoreResult result;
    QString text; // exactly what report.prn holds
};

// Scores client `slot` of the table and composes its report, without writing anything.
// Throws ReportError.
ReportRun ScoreAndComposeReport(const ProgramState& state, int slot, const ReportOptions& options);

// Scores the current client and replaces report.prn in the station folder (or `outPath`)
// whole. On any failure (a table or paragraph file missing or damaged, the folder not
// writable) it throws ReportError and the earlier report.prn, if any, stays as it was.
ReportRun ScoreAndPrintReport(const ProgramState& state, const ReportOptions& options,
                              const QString& outPath = QString());

// For the command line: the state of a station folder with the data disk at `diskDir` loaded
// and client `client` current (its publisher variant from the disk's TID); client 0 loads
// the disk with no client current. Throws ReportError when the disk or the client is not there.
ProgramState LoadStationClient(const QString& stationDir, const QString& diskDir, int client);

// The path of report.prn in the station folder.
QString ReportFilePath(const ProgramState& state);
