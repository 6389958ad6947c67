#pragma once
#include <QDialog>
#include <QString>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct ProgramState;
class PromptService;

// "Scan Information": the client's name and driver's licence number before a sheet is scanned.
// Enter or Tab accepts a field; "Information OK" sets StepAccepted and closes, "Cancel Input"
// clears it and closes.
class frmScanInfo : public QDialog {
    Q_OBJECT
public:
    frmScanInfo(ProgramState& state, PromptService& prompts, QWidget* parent = nullptr);

    QString Name() const;
    QString DLNumber() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override; // Escape: as "Cancel Input"

private:
    bool AcceptField(int index);
    void Choose(int index);
    void ShowPrompt(const QString& text);
    void SetBold(int index);

    ProgramState& state_;
    PromptService& prompts_;
    QLineEdit* txtName_ = nullptr;
    QLineEdit* txtDLNumber_ = nullptr;
    std::vector<QLabel*> lblInfo_;
    std::vector<QPushButton*> cmdMenuChoice_;
    std::vector<QFrame*> sspMenuChoice_;
    QLabel* MsgPanel_ = nullptr;
};
