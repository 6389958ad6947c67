#pragma once
// The keyboard-window kit: what makes every station window look and answer the keyboard alike.
// Windows never re-implement focus colours, prompts or button keys; they use this.
//
// How a window uses it (in its constructor):
//
//     kit_ = new KeyboardKit(this);                      // `this` is the window
//     layout->addWidget(kit_->AddMenuChoice(0, "Information OK", "Accept the data."));
//     layout->addWidget(kit_->AddMenuChoice(1, "Cancel Input", "Return without saving."));
//     connect(kit_, &KeyboardKit::MenuChoiceClicked, this, &frmX::OnMenuChoice); // (int index)
//     formLayout->addRow(kit_->AddInfoLabel(0, "Name:"), txtName);
//     kit_->AddField(txtName, "Enter the client's name.", 0);   // prompt + bold lblInfo(0)
//     connect(kit_, &KeyboardKit::EnterInField, this, &frmX::OnFieldEnter); // (QWidget* field)
//     layout->addWidget(kit_->MsgPanel());                // the prompt line, at the bottom
//
// Then: CenterForm(this) when shown; ResetMenuChoices(this, last) when activated.
// A menu button (`cmdMenuChoice_<i>` on its panel `sspMenuChoice_<i>`) lights its panel cyan
// with a bold caption and shows its prompt while it has the focus; Enter and Space press it;
// the arrow keys move along the row; Tab leaves it; every other key is swallowed.
// A field registered with AddField shows its prompt, selects its text and bolds its caption
// on focus; Enter in it emits EnterInField (and goes no further, so a dialog's default button
// never fires from a field). Tests find the widgets by those object names.
#include "shell/PromptService.h"

#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <map>
#include <vector>

class KeyboardKit : public QObject {
    Q_OBJECT
public:
    static constexpr QRgb PanelNormal = 0xFF0000FF;  // blue
    static constexpr QRgb PanelFocused = 0xFF00FFFF; // cyan

    // Attaches the kit to `window`; it lives as long as the window.
    explicit KeyboardKit(QWidget* window);

    // The kit of a window (null when it has none).
    static KeyboardKit* Of(const QWidget* window);

    // Makes menu button `index` ("cmdMenuChoice_<index>") on its coloured panel
    // ("sspMenuChoice_<index>") and returns the panel for the window's layout.
    QFrame* AddMenuChoice(int index, const QString& caption, const QString& prompt);
    QPushButton* MenuChoice(int index) const;
    QFrame* MenuPanel(int index) const;
    int LastMenuChoice() const { return int(buttons_.size()) - 1; }
    void SetMenuPrompt(int index, const QString& prompt);

    // The prompt line ("MsgPanel"): one line telling the user what the focused element is for.
    QLabel* MsgPanel();
    void SetPrompt(const QString& text);
    QString Prompt() const;

    // Field caption `index` ("lblInfo_<index>"), regular until its field is edited.
    QLabel* AddInfoLabel(int index, const QString& caption);
    QLabel* InfoLabel(int index) const;

    // A field: on focus its prompt, all its text selected, and caption `infoLabel` bold
    // (-1: no caption). Enter in it emits EnterInField.
    void AddField(QWidget* field, const QString& prompt, int infoLabel = -1);

    void ResetMenuChoices(int last);
    void HighlightMenuChoice(int last, int index);
    void ResetInfoLabels(int last);
    void HighlightInfoLabel(int last, int index);

    // Colours a panel frame as normal (blue, white text, regular caption) or focused (cyan,
    // black text, bold caption), as the main menu's client list frame shows its focus.
    static void PaintPanel(QWidget* panel, bool focused);

signals:
    void MenuChoiceClicked(int index);
    void EnterInField(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MenuKey(int index, class QKeyEvent* key);
    void MoveAlongRow(int from, int step);

    QWidget* window_;
    std::vector<QPointer<QPushButton>> buttons_;
    std::vector<QPointer<QFrame>> panels_;
    std::vector<QString> menuPrompts_;
    std::map<int, QPointer<QLabel>> infoLabels_;
    struct Field {
        QString prompt;
        int infoLabel;
    };
    std::map<QObject*, Field> fields_;
    QPointer<QLabel> msgPanel_;
};

// The shared window operations every window calls.

// Centres the window on its screen (unless it is maximised).
void CenterForm(QWidget* window);
// The wait cursor (and back), letting pending window events run.
void ShowBusy(PromptService& prompts);
void ShowReady(PromptService& prompts);
// On the window's kit (nothing when it has none).
void ResetMenuChoices(QWidget* window, int last);
void HighlightMenuChoice(QWidget* window, int last, int index);
void ResetInfoLabels(QWidget* window, int last);
void HighlightInfoLabel(QWidget* window, int last, int index);
// Selects all the text of the focused control; a control without text is left alone.
void SelectAllText();
void SelectAllText(QWidget* control);
// Puts the report file's text (ReadReportFile) into a text control. Throws PlatformError.
void ShowReportFile(QWidget* control, const struct ProgramState& state);
