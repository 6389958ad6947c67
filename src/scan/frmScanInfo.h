#pragma once
#include <QDialog>
#include <QString>

class KeyboardKit;
class QLineEdit;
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
    bool AcceptField(QLineEdit* field);
    void OnFieldEnter(QWidget* field);
    void OnMenuChoice(int index);

    ProgramState& state_;
    PromptService& prompts_;
    KeyboardKit* kit_ = nullptr;
    QLineEdit* txtName_ = nullptr;
    QLineEdit* txtDLNumber_ = nullptr;
};
