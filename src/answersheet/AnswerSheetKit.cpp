/*
 * Holds the helpers the answer-sheet windows share: twip-to-pixel rounding, centring on the
 * screen's available area, a sunken prompt line, and MenuButtons. MenuButtons puts each button
 * inside its own raised panel. It keeps buttons, panels and prompts in three parallel vectors with
 * the same index, and filters every button's events itself. Focus events set the colours and the
 * prompt text. A key press either emits Chosen, moves the focus to a neighbouring enabled button
 * or is swallowed.
 */
#include "answersheet/AnswerSheetKit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

namespace AnswerSheetKit {

// Rounds to the nearest pixel: Twips(360) is (360 + 7) / 15 = 24, and Twips(90) is 97 / 15 = 6.
int Twips(int twips) { return (twips + 7) / 15; }

void CenterWindow(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // A maximized window keeps its place, and with no screen at all nothing moves.
    if (!screen || window->isMaximized()) return;
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

QLabel* MakePromptLine(QWidget* parent, const QString& objectName) {
    auto* line = new QLabel(parent);
    line->setObjectName(objectName);
    line->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    line->setMinimumHeight(Twips(360));
    line->setIndent(Twips(120));
    return line;
}

MenuButtons::MenuButtons(QWidget* parent, QLabel* promptLine)
    : QObject(parent), parent_(parent), prompt_(promptLine) {}

QPushButton* MenuButtons::Add(const QString& caption, const QString& prompt) {
    // Taken before the pushes below, so the first button is index 0 and the names run
    // cmdMenuChoice_0, _1 and so on; the lambda captures this value.
    const int index = Count();
    auto* panel = new QFrame(parent_);
    panel->setObjectName(QStringLiteral("sspMenuChoice_%1").arg(index));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(QStringLiteral("cmdMenuChoice_%1").arg(index));
    button->setAutoDefault(false);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(Twips(90), Twips(90), Twips(90), Twips(90));
    layout->addWidget(button);
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this, index] { emit Chosen(index); });
    buttons_.push_back(button);
    panels_.push_back(panel);
    prompts_.push_back(prompt);
    // Repaints every panel, so the new one starts blue and regular like the rest.
    Reset();
    return button;
}

void MenuButtons::Reset() {
    for (int i = 0; i < Count(); ++i) {
        QPalette palette = panels_[size_t(i)]->palette();
        palette.setColor(QPalette::Window, QColor(0, 0, 255));
        panels_[size_t(i)]->setPalette(palette);
        QFont font = buttons_[size_t(i)]->font();
        font.setBold(false);
        buttons_[size_t(i)]->setFont(font);
    }
}

void MenuButtons::Highlight(int index) {
    // Clearing every panel first keeps only one panel cyan at a time.
    Reset();
    QPalette palette = panels_[size_t(index)]->palette();
    palette.setColor(QPalette::Window, QColor(0, 255, 255));
    panels_[size_t(index)]->setPalette(palette);
    QFont font = buttons_[size_t(index)]->font();
    font.setBold(true);
    buttons_[size_t(index)]->setFont(font);
    if (prompt_) prompt_->setText(prompts_[size_t(index)]);
}

bool MenuButtons::eventFilter(QObject* watched, QEvent* event) {
    int index = -1;
    for (int i = 0; i < Count(); ++i)
        if (buttons_[size_t(i)] == watched) index = i;
    // Events of objects that are not one of these buttons pass through untouched.
    if (index < 0) return false;
    switch (event->type()) {
    // Both focus cases fall through to return false, so the button still gets its own focus event.
    case QEvent::FocusIn: Highlight(index); break;
    case QEvent::FocusOut: Reset(); break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        // Space goes on to QPushButton, which presses the button and emits clicked, and the
        // connection made in Add turns that into Chosen.
        case Qt::Key_Space: return false;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A disabled button swallows Enter without emitting anything.
            if (buttons_[size_t(index)]->isEnabled()) emit Chosen(index);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
            // Skips disabled buttons; when no enabled button comes before this one, the focus
            // stays where it is.
            for (int i = index - 1; i >= 0; --i)
                if (buttons_[size_t(i)]->isEnabled()) {
                    buttons_[size_t(i)]->setFocus(Qt::TabFocusReason);
                    break;
                }
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
            for (int i = index + 1; i < Count(); ++i)
                if (buttons_[size_t(i)]->isEnabled()) {
                    buttons_[size_t(i)]->setFocus(Qt::TabFocusReason);
                    break;
                }
            return true;
        default: return true;
        }
    }
    default: break;
    }
    return false;
}

} // namespace AnswerSheetKit
