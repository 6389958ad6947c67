#pragma once
// The keyboard-window pieces the answer-sheet windows use: menu buttons on coloured panels,
// the prompt line, twips and centring. Kept in this one file so the windows depend on the
// station's shared window kit through it alone.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <vector>

class QWidget;

namespace AnswerSheetKit {

// Logical pixels for a length in twips (15 twips per pixel at 96 dpi).
int Twips(int twips);

// Centres a window on its screen.
void CenterWindow(QWidget* window);

// The one-line prompt panel at the bottom of a window.
QLabel* MakePromptLine(QWidget* parent, const QString& objectName);

// A row of menu buttons `cmdMenuChoice`, each on its panel `sspMenuChoice`: the panel turns cyan
// and the caption bold while its button has the focus, which also shows the button's prompt;
// Enter or Space presses the focused button, Left/Right/Up/Down move between buttons, any
// other key is swallowed.
class MenuButtons : public QObject {
    Q_OBJECT
public:
    MenuButtons(QWidget* parent, QLabel* promptLine);
    QPushButton* Add(const QString& caption, const QString& prompt);
    QPushButton* Button(int index) const { return buttons_.at(size_t(index)); }
    QFrame* Panel(int index) const { return panels_.at(size_t(index)); }
    int Count() const { return int(buttons_.size()); }
    void Reset(); // every panel blue, every caption regular

signals:
    void Chosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Highlight(int index);
    QWidget* parent_;
    QLabel* prompt_;
    std::vector<QPushButton*> buttons_;
    std::vector<QFrame*> panels_;
    std::vector<QString> prompts_;
};

} // namespace AnswerSheetKit
