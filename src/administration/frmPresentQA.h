#pragma once
#include "administration/AudioPlayer.h"
#include "administration/Presentation.h"
#include "administration/Recordings.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class KeyboardKit;
class QGroupBox;
class QLabel;
class QTextEdit;
class QPushButton;

// "Question Presentation": the client takes the test at the keyboard, one item at a time,
// hearing each statement and choice when recordings exist. The window draws and reads keys;
// the course of the test is Presentation's.
class frmPresentQA : public QDialog, public PresentationView {
    Q_OBJECT
public:
    // `items`: the checked rows of the `language` table. With `resume`, the test goes on from
    // a progress file instead of starting with the instructions.
    frmPresentQA(ProgramState& state, PromptService& prompts, AudioPlayer& player, std::vector<BankItem> items,
                 const QString& language, std::optional<TestProgress> resume = std::nullopt,
                 QWidget* parent = nullptr);
    ~frmPresentQA() override;

    const QString& Language() const { return language_; }
    Presentation& Course() { return *presentation_; }

    void reject() override; // Escape does not end the test; only Shift+Alt+F10 does

    // PresentationView (called by the presentation only)
    void ShowInstructions(const QString& text) override;
    void ShowItemFrames(bool visible) override;
    void ShowItem(const BankItem& item) override;
    void SetPrompt(const QString& text) override;
    void SetCaption(const QString& text) override;
    void GiveFocus(PresentationFocus focus) override;
    void Repaint() override;
    void Close() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Report(PresentationFocus focus);
    void PaintQuestionBox(bool focused);
    void BoldChoice(int row, bool bold);
    void ScaleFonts();
    bool WindowKey(QKeyEvent* key);
    int RowOf(QObject* widget) const;

    ProgramState& state_;
    QString language_;
    std::unique_ptr<Recordings> recordings_;
    std::unique_ptr<Presentation> presentation_;
    std::optional<TestProgress> resume_;
    bool started_ = false;
    PresentationFocus reported_;

    KeyboardKit* kit_;
    QGroupBox* fraInstructions_;
    QTextEdit* txtInstructions_;
    QWidget* frQandA_;
    QGroupBox* fraQuestions_;
    QTextEdit* txtQuestion_;
    QGroupBox* fraAnswer_;
    std::array<QLabel*, kMaxChoices> txtButtonText_{};
};
