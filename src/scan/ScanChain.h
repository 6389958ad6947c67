#pragma once
#include "scan/ScanProcedure.h"

#include <QStringList>
#include <set>

class QWidget;

// The scanner chain of the entry-method window: frmScanInfo, then after the reading the
// identification, court-history and response-grid windows in scan review, each showing the
// fields the reading was unsure of.
class ScanChain : public ScanWindows {
public:
    ScanChain(ProgramState& state, PromptService& prompts, QWidget* parent)
        : state_(state), prompts_(prompts), parent_(parent) {}
    bool ScanInformation(QString& name, QString& licence) override;
    bool ReviewClientInfo(const ScanReview& review) override;
    bool ReviewCourtHistory(const ScanReview& review) override;
    void ReviewAnswers(const ScanReview& review) override;
    void Wait() override;

private:
    ProgramState& state_;
    PromptService& prompts_;
    QWidget* parent_;
};

struct IntakeChain;
// Sets the scanner hooks of the intake chain: the station's scanner for the entry-method
// window's check, and the whole scan chain for "Scan Answer Sheet".
void ConnectScanChain(IntakeChain& chain, ProgramState& state, PromptService& prompts);

// "Scan Answer Sheet" from the entry-method window, with the station's scanner (or `scanner`).
void RunScanAnswerSheet(ProgramState& state, PromptService& prompts, QWidget* parent,
                        ScannerSource* scanner = nullptr);

// Doubtful fields on screen: a colour on the field and one prompt naming them.
namespace ScanDoubts {
// The colour a doubtful field or grid row is shown in.
QColor Colour();
void MarkField(QWidget* field);
// "Check the fields the scanner was unsure of (shown in orange): ..." with the captions.
void Prompt(PromptService& prompts, const QStringList& captions);
} // namespace ScanDoubts
