#pragma once
#include "scan/ScannerSource.h"
#include "scan/SheetReader.h"

#include <QDate>
#include <QString>

struct ProgramState;
class PromptService;

// What was read from one sheet, as the review windows get it.
struct ScanReview {
    QString name;    // from the scan-information window
    QString licence;
    SheetReading reading;
};

// The windows the scan drives: the scan-information window and the review chain. Each review
// step returns whether it was accepted (StepAccepted).
class ScanWindows {
public:
    virtual ~ScanWindows() = default;
    // frmScanInfo: the client's name and licence number; false when cancelled.
    virtual bool ScanInformation(QString& name, QString& licence) = 0;
    // frmClientInfo in scan review, filled from the sheet (date of birth left empty).
    virtual bool ReviewClientInfo(const ScanReview& review) = 0;
    // frmCourtHistory filled with the twelve visible values.
    virtual bool ReviewCourtHistory(const ScanReview& review) = 0;
    // frmNewEntry on the stored answers.
    virtual void ReviewAnswers(const ScanReview& review) = 0;
    // Called while the scanner works, to keep the windows responsive.
    virtual void Wait() {}
};

// "Scan Answer Sheet": name and licence, the insert-sheet box, one page from the scanner,
// raw.bmp, preparation, reading, then the review chain. Returns when the scan has ended, for
// whatever reason; every message goes through `prompts`.
class ScanProcedure {
public:
    ScanProcedure(ProgramState& state, PromptService& prompts, ScannerSource& scanner, ScanWindows& windows)
        : state_(state), prompts_(prompts), scanner_(scanner), windows_(windows) {}
    void Run(QDate today = QDate::currentDate());

    // The raw copy of the last scan, in the station folder.
    static constexpr const char* RawImageName = "raw.bmp";

private:
    void Review(const ScanReview& review);
    ProgramState& state_;
    PromptService& prompts_;
    ScannerSource& scanner_;
    ScanWindows& windows_;
};

