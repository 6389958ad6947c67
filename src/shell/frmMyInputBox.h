#pragma once
#include "shell/CommonRules.h"
#include "shell/KeyboardKit.h"
#include "shell/PromptService.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

// The station's small modal input box (the secret code, and any one-line question).
// Set the caption (setWindowTitle), PasswordInput, InputLength and HelpMessage, then exec();
// afterwards read Cancelled and InputValue. Closing the box returns PasswordInput to false, so
// the next use starts as a plain input box.
class frmMyInputBox : public QDialog {
    Q_OBJECT
public:
    explicit frmMyInputBox(PromptService& prompts, QWidget* parent = nullptr);

    bool PasswordInput = false;
    int InputLength = 32767;
    QString HelpMessage;

    QString InputValue;
    bool Cancelled = false;

    static const QString InputRequiredTitle;
    static const QString PasswordRequired;
    static const QString DataRequired;

    QLineEdit* txtInput() const { return txtInput_; }
    KeyboardKit* Kit() const { return kit_; }

public slots:
    // Closing the window by its frame or with Escape is Cancel Input.
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnMenuChoice(int index);

    PromptService& prompts_;
    KeyboardKit* kit_;
    QLabel* lblHelpMsg_;
    QLineEdit* txtInput_;
};
