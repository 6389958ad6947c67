#pragma once
#include "answersheet/VerifySession.h"

#include <QDialog>

struct ProgramState;
class PromptService;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class KeyboardKit;

// "Test Data Input Verification": the paper answer sheet of the current client typed a second
// time, item by item; the items that differ from the stored answers are typed once more, and
// the second typing becomes the client's answers.
class frmVerify : public QDialog {
    Q_OBJECT
public:
    frmVerify(ProgramState& state, PromptService& prompts, QWidget* parent = nullptr);

    const VerifySession& Session() const { return session_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnKey(QKeyEvent* event);
    void UpdateDisplay();
    void EndOfPass(VerifySession::Result result);

    ProgramState& state_;
    PromptService& prompts_;
    VerifySession session_;
    QGroupBox* frPrevious_ = nullptr;
    QLabel* lblCurQuestion_ = nullptr;
    QLabel* lblPrevQuestion_ = nullptr;
    QLineEdit* txtCurQuestion_ = nullptr;
    QLineEdit* txtPrevQuestion_ = nullptr;
    KeyboardKit* kit_ = nullptr;
    bool firstShow_ = true;
};
