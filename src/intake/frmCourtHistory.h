#pragma once
#include "intake/CourtHistoryRules.h"
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QDialog>
#include <array>

class KeyboardKit;
class FieldKeyFilter;
class QLabel;
class QLineEdit;

// "Court History": the client's court and driving history for the last ten years, the current
// arrest and the staff's own values. New client, edit (EditMode) or scan review (ScanEditMode),
// read from the program state when the window is made; the outcome goes to StepAccepted.
class frmCourtHistory : public QDialog {
    Q_OBJECT
public:
    frmCourtHistory(ProgramState& state, PromptService& prompts, QWidget* parent = nullptr);
    ~frmCourtHistory() override;

    // For the scan review: fills a field before the window is shown.
    void SetField(CourtItem item, const QString& text);
    CourtForm Form() const;
    QLineEdit* FieldWidget(CourtItem item) const { return fields_[size_t(item)]; }
    KeyboardKit* Kit() const { return kit_; }

public slots:
    void reject() override; // Escape or closing the window: Cancel Input

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnMenuChoice(int index);
    void AcceptField(QWidget* field);
    KeyOutcome TypingKey(QWidget* field, QChar key) const;
    CourtItem ItemOf(const QWidget* widget) const;
    void CloseUnsaved(); // Shift+Alt+F10

    ProgramState& state_;
    PromptService& prompts_;
    KeyboardKit* kit_;
    FieldKeyFilter* keys_;
    QLabel* lblClientName_;
    std::array<QLineEdit*, kCourtItemCount> fields_{};
};
