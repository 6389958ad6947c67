#pragma once
#include "shell/ProgramState.h"

#include <QDialog>
#include <QStringList>

class KeyboardKit;
class QGroupBox;

// "Select Presentation Language": the supervisor picks the language of an on-screen test.
// Slots 0..2 carry the language tables found in the question bank; button 3 cancels.
class frmSelectLanguage : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectLanguage(ProgramState& state, QWidget* parent = nullptr);

    // Opens the question bank and fills the language slots; the number filled (0..2).
    // Throws BankProblem when the bank cannot be read.
    int LanguageCount();
    // The caption of language slot `slot` ("One", "Two", "Three" until filled).
    QString SlotCaption(int slot) const;
    // The language chosen (empty when cancelled).
    const QString& Language() const { return language_; }

    void reject() override; // Escape or closing the window: as "Cancel Presentation"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnMenuChoice(int index);

    ProgramState& state_;
    KeyboardKit* kit_;
    QGroupBox* fraSelectMethod_;
    QString language_;
};
