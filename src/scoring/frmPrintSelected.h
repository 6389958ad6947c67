#pragma once
#include "shell/KeyboardKit.h"
#include "shell/ProgramState.h"
#include "shell/PromptService.h"
#include "supervisor/ReportBatch.h"

#include <QDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <functional>

// "Print Selected Reports": staff tick any clients of the data disk and print one report for
// each; all reports are composed first, then printed in list order, with a progress window
// while a long batch runs.
class frmPrintSelected : public QDialog {
    Q_OBJECT
public:
    frmPrintSelected(ProgramState& state, PromptService& prompts, ReportJobs& jobs, QWidget* parent = nullptr);

    static QStringList InstructionLines();
    using ProgressFn = std::function<void(const BatchProgress&)>;
    // Runs a batch of `clients` reports with a progress window over `parent` that appears
    // when the batch takes a while.
    static BatchResult RunWithProgress(QWidget* parent, const QString& title, int clients,
                                       const std::function<BatchResult(const ProgressFn&)>& run);
    // List entry of client slot n: n, "-", then the 25-character name as stored.
    static QString EntryText(const ProgramState& state, int slot);

    QListWidget* lbNameDisplay() const { return list_; }
    KeyboardKit* Kit() const { return kit_; }
    const BatchResult& LastBatch() const { return result_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnMenuChoice(int index);
    void UpdatePrintEnabled();
    void PrintSelected();

    ProgramState& state_;
    PromptService& prompts_;
    ReportJobs& jobs_;
    KeyboardKit* kit_;
    QPlainTextEdit* instructions_;
    QListWidget* list_;
    BatchResult result_;
};
