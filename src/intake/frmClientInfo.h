#pragma once
#include "intake/IdentificationRules.h"
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QDialog>
#include <array>

class KeyboardKit;
class FieldKeyFilter;
class QComboBox;
class QFrame;
class QLineEdit;

// "Client Information": a client's identification, typed for a new client, corrected for the
// current one (EditMode), or reviewed after scanning (ScanEditMode). The modes are read from
// the program state when the window is made; the outcome goes to StepAccepted.
class frmClientInfo : public QDialog {
    Q_OBJECT
public:
    frmClientInfo(ProgramState& state, PromptService& prompts, QWidget* parent = nullptr);
    ~frmClientInfo() override;

    // For the scan review: fills a field before the window is shown (a list takes its digit).
    void SetField(IdField field, const QString& text);
    IdentificationForm Form() const;
    QWidget* FieldWidget(IdField field) const { return fields_[size_t(field)]; }
    KeyboardKit* Kit() const { return kit_; }

    // Activation shows the deleted-name message; tests and the scan review may skip waiting.
    bool NameDeletedRecord() const { return namesDeleted_; }

public slots:
    void reject() override; // Escape or closing the window: Cancel Input

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnMenuChoice(int index);
    void AcceptField(QWidget* field);
    void LeaveField(QWidget* field);
    void MatchList(IdField field);
    bool AcceptInformation();
    KeyOutcome TypingKey(QWidget* field, QChar key) const;
    IdField FieldOf(const QWidget* widget) const;

    ProgramState& state_;
    PromptService& prompts_;
    KeyboardKit* kit_;
    FieldKeyFilter* keys_;
    QFrame* fraInfo_;
    std::array<QWidget*, kIdFieldCount> fields_{};
    bool namesDeleted_ = false;
};
