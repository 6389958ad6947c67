#pragma once
#include "shell/KeyboardKit.h"
#include "shell/ProgramState.h"
#include "shell/PromptService.h"
#include "supervisor/ReportBatch.h"
#include "supervisor/StationLinks.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <array>
#include <functional>
#include <memory>

// "Supervisor Operations": the staff-only utilities. Reports (behind the secret code): the
// current client's report on screen, selected clients' reports, or every client's report;
// Verify Data: a second typing of the current client's answers; Delete Names: obscures the
// identifying fields of every client on the disk. Any Execute, like "Go to Main Menu", closes
// the window.
class frmSupervisorOptions : public QDialog {
    Q_OBJECT
public:
    frmSupervisorOptions(ProgramState& state, PromptService& prompts, QWidget* parent = nullptr);
    ~frmSupervisorOptions() override;

    // The pieces the window calls out to; the station's own unless a test replaces them.
    void SetReportJobs(ReportJobs* jobs) { jobs_ = jobs; }
    std::function<bool()> AskSecretCode;
    std::function<void()> ShowVerify;

    ReportOptions Pages() const; // the check boxes, read when a report is composed
    bool DiskEmpty() const { return diskEmpty_; }
    int CurrentTab() const;
    int PrintOption() const; // the checked report option, 0..2

    KeyboardKit* Kit() const { return kit_; }
    QTabWidget* sstSupervisorOperations() const { return tabs_; }
    QLabel* lblNameDisplay() const { return lblNameDisplay_; }
    QRadioButton* optPrintOption(int i) const { return options_.at(size_t(i)); }
    QCheckBox* chkClientPage() const { return chkClientPage_; }
    QCheckBox* chkSumPage() const { return chkSumPage_; }
    QFrame* TabPanel() const { return tabPanel_; } // sspMenuChoice(2), behind the tab control

    static const QString EmptyDiskTitle;
    static const QString EmptyDiskText;
    static const QString DatabaseEmptyText;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTabChanged(int tab);
    void OnMenuChoice(int index);
    void ExecuteSelection();
    void RunReports();
    bool DatabaseEmpty(const QString& title);

    ProgramState& state_;
    PromptService& prompts_;
    KeyboardKit* kit_;
    QFrame* frControls_;
    QLabel* lblNameDisplay_;
    QFrame* tabPanel_;
    QTabWidget* tabs_;
    std::array<QRadioButton*, 3> options_{};
    QCheckBox* chkClientPage_;
    QCheckBox* chkSumPage_;
    std::unique_ptr<ReportJobs> ownJobs_;
    ReportJobs* jobs_;
    bool diskEmpty_ = false;
    bool activated_ = false;
};
