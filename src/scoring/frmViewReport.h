#pragma once
#include "shell/ProgramState.h"
#include "shell/PromptService.h"
#include "supervisor/ReportBatch.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

class QFrame;

// "Client Report": scores the current client, shows report.prn in a fixed-pitch box and can
// print it or save its printed form as a PDF. PageUp, PageDown, Up and Down anywhere in the
// window move the focus to the text. report.prn and REPORT.SCR are deleted when the window
// goes away.
class frmViewReport : public QDialog {
    Q_OBJECT
public:
    frmViewReport(ProgramState& state, PromptService& prompts, ReportJobs& jobs, QWidget* parent = nullptr);
    ~frmViewReport() override;

    // Asks where the PDF goes (empty: the user cancelled). A file dialog unless replaced.
    std::function<QString()> ChoosePdfPath;

    QPlainTextEdit* Text1() const { return text1_; }
    QPushButton* cmdPrintReport() const { return print_; }
    QPushButton* cmdSavePdf() const { return savePdf_; }
    QPushButton* cmdCancel() const { return close_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ComposeAndShow();
    void PrintReport();
    void SaveAsPdf();

    ProgramState& state_;
    PromptService& prompts_;
    ReportJobs& jobs_;
    QFrame* fraAll_;
    QPlainTextEdit* text1_;
    QPushButton* print_;
    QPushButton* savePdf_;
    QPushButton* close_;
    bool shown_ = false;
};
