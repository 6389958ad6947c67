#pragma once
#include "scoring/Paragraphs.h"
#include "scoring/Scoring.h"
#include "scoring/ScoringTables.h"
#include "shell/ClientRecord.h"

#include <QChar>
#include <QString>

// What the supervisor chose for the report besides the report itself.
struct ReportOptions {
    bool SummaryPage = false; // chkSumPage: "One-page summary report"
    bool ClientPage = false;  // chkClientPage: "One-page client report"
    QChar PublisherVariant;   // from the data disk: selects the footer's publisher
};

// Everything a report is composed from.
struct ReportInput {
    const ScoreResult& result;
    const ClientRecord& client;
    int recordNumber; // the client's slot, printed as the test number
    const ScoringTables& tables; // the significant items
    const ReportTexts& texts;
    const ParagraphSource& paragraphs;
    ReportOptions options;
};

// The report as the station writes it to report.prn: 80-column lines, each ended by LF, and
// a line holding only a form feed before each new page. Throws ReportError when a paragraph
// file is missing or lacks its paragraph.
QString ComposeReport(const ReportInput& input);

// The DUI risk category of the client block, as printed there (padded with leading spaces
// to centre it in its column).
QString DuiRiskCategory(const ScoreResult& result);

// A Truthfulness percentile of 95 or more: the report is that of an invalid test.
bool InvalidTest(const ScoreResult& result);
// Item 84 answered 1, or the dependency criteria met: the client is substance dependent.
bool SubstanceDependent(const ScoreResult& result);

// The footer's publisher lines, chosen by the disk's publisher variant, and the notice line
// of the one-page summary.
struct PublisherLines {
    QString publisher; // name and postal address
    QString notice;    // the instrument's editions and years, and the norms
    QString rights;
};
PublisherLines FooterLinesFor(QChar variant);
QString SummaryNotice();
