/*
 * Gives each window keyboard handling built from raised menu-button panels, a table of input
 * fields and one message panel. A KeyboardKit is a child QObject of its window, which Of finds
 * again by object name, and it filters events on every button and field given to it. Focus on a
 * button highlights its panel and shows its prompt. Focus on a field shows its prompt, bolds its
 * info label and selects its text, and Enter in a field is turned into EnterInField. The free
 * functions at the end reach a window's kit through Of and do nothing when the window has none.
 */
#include "shell/KeyboardKit.h"

#include "shell/CommonRules.h"
#include "shell/ProgramState.h"
#include "shell/ReportPaging.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

namespace {

void SetBold(QWidget* w, bool bold) {
    if (!w) return;
    QFont f = w->font();
    if (f.bold() == bold) return;
    f.setBold(bold);
    w->setFont(f);
}

void SetPanelColour(QFrame* panel, bool focused) {
    if (!panel) return;
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor::fromRgb(focused ? KeyboardKit::PanelFocused
                                                         : KeyboardKit::PanelNormal));
    panel->setPalette(p);
}

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

KeyboardKit::KeyboardKit(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("KeyboardKit"));
}

KeyboardKit* KeyboardKit::Of(const QWidget* window) {
    if (!window) return nullptr;
    // Only direct children named KeyboardKit are searched, which the constructor's parent and
    // object name provide.
    return window->findChild<KeyboardKit*>(QStringLiteral("KeyboardKit"), Qt::FindDirectChildrenOnly);
}

QFrame* KeyboardKit::AddMenuChoice(int index, const QString& caption, const QString& prompt) {
    if (index < 0) return nullptr;
    // The three vectors grow together to index + 1; any indexes skipped on the way hold empty
    // entries, which MenuChoice and MenuPanel return as null.
    if (size_t(index) >= buttons_.size()) {
        buttons_.resize(size_t(index) + 1);
        panels_.resize(size_t(index) + 1);
        menuPrompts_.resize(size_t(index) + 1);
    }
    auto* panel = new QFrame(window_);
    panel->setObjectName(QStringLiteral("sspMenuChoice_%1").arg(index));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(QStringLiteral("cmdMenuChoice_%1").arg(index));
    // Enter belongs to the focused element only: no dialog default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    // 495 twips are 33 pixels at 15 twips per pixel.
    button->setMinimumHeight(Twips::ToPixels(495));
    button->installEventFilter(this);
    layout->addWidget(button);
    // The index is captured by value, so each button reports its own place in the row.
    connect(button, &QPushButton::clicked, this, [this, index] { emit MenuChoiceClicked(index); });
    buttons_[size_t(index)] = button;
    panels_[size_t(index)] = panel;
    menuPrompts_[size_t(index)] = prompt;
    SetPanelColour(panel, false);
    return panel;
}

QPushButton* KeyboardKit::MenuChoice(int index) const {
    return index >= 0 && size_t(index) < buttons_.size() ? buttons_[size_t(index)].data() : nullptr;
}

QFrame* KeyboardKit::MenuPanel(int index) const {
    return index >= 0 && size_t(index) < panels_.size() ? panels_[size_t(index)].data() : nullptr;
}

void KeyboardKit::SetMenuPrompt(int index, const QString& prompt) {
    if (index >= 0 && size_t(index) < menuPrompts_.size()) menuPrompts_[size_t(index)] = prompt;
}

QLabel* KeyboardKit::MsgPanel() {
    // The panel is created on first use, so a window that never shows a prompt gets no panel.
    if (!msgPanel_) {
        msgPanel_ = new QLabel(window_);
        msgPanel_->setObjectName(QStringLiteral("MsgPanel"));
        msgPanel_->setFrameShape(QFrame::Panel);
        msgPanel_->setFrameShadow(QFrame::Sunken);
        msgPanel_->setLineWidth(2);
        // 375 twips give a minimum height of 25 pixels.
        msgPanel_->setMinimumHeight(Twips::ToPixels(375));
        msgPanel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        msgPanel_->setTextFormat(Qt::PlainText);
        msgPanel_->setIndent(6);
    }
    return msgPanel_;
}

void KeyboardKit::SetPrompt(const QString& text) { MsgPanel()->setText(text); }

// Returns empty before the panel exists, without creating it.
QString KeyboardKit::Prompt() const { return msgPanel_ ? msgPanel_->text() : QString(); }

QLabel* KeyboardKit::AddInfoLabel(int index, const QString& caption) {
    auto* label = new QLabel(caption, window_);
    label->setObjectName(QStringLiteral("lblInfo_%1").arg(index));
    // A second label with the same index replaces the first in the table, while the earlier label
    // stays in the window.
    infoLabels_[index] = label;
    return label;
}

QLabel* KeyboardKit::InfoLabel(int index) const {
    auto it = infoLabels_.find(index);
    return it == infoLabels_.end() ? nullptr : it->second.data();
}

void KeyboardKit::AddField(QWidget* field, const QString& prompt, int infoLabel) {
    fields_[field] = Field{prompt, infoLabel};
    field->installEventFilter(this);
    // An editable combo box or spin box types into an inner line edit.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
    // The entry is dropped when the field is destroyed, so a later object at the same address is
    // not mistaken for it.
    connect(field, &QObject::destroyed, this, [this](QObject* o) { fields_.erase(o); });
}

void KeyboardKit::ResetMenuChoices(int last) {
    // Entries past the given last index, or past the end of the row, are left as they are.
    for (int i = 0; i <= last && size_t(i) < buttons_.size(); ++i) {
        SetPanelColour(panels_[size_t(i)], false);
        SetBold(buttons_[size_t(i)], false);
    }
}

void KeyboardKit::HighlightMenuChoice(int last, int index) {
    ResetMenuChoices(last);
    SetPanelColour(MenuPanel(index), true);
    SetBold(MenuChoice(index), true);
}

void KeyboardKit::ResetInfoLabels(int last) {
    for (auto& [i, label] : infoLabels_)
        if (i <= last) SetBold(label, false);
}

void KeyboardKit::HighlightInfoLabel(int last, int index) {
    ResetInfoLabels(last);
    SetBold(InfoLabel(index), true);
}

void KeyboardKit::PaintPanel(QWidget* panel, bool focused) {
    if (!panel) return;
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor::fromRgb(focused ? PanelFocused : PanelNormal));
    // A focused panel shows black text on PanelFocused and an unfocused one white text on
    // PanelNormal; the panel font is bold only while focused.
    p.setColor(QPalette::WindowText, focused ? Qt::black : Qt::white);
    panel->setPalette(p);
    SetBold(panel, focused);
}

void KeyboardKit::MoveAlongRow(int from, int step) {
    const int n = int(buttons_.size());
    for (int k = 1; k <= n; ++k) {
        // The double modulo keeps the index in 0..n-1 for negative steps: with 4 buttons, starting
        // from 0 with step -1, the first try is ((-1 % 4) + 4) % 4 = 3. Disabled or hidden buttons
        // are skipped, and with no buttons nothing moves.
        QPushButton* b = MenuChoice(((from + step * k) % n + n) % n);
        if (b && b->isEnabled() && b->isVisibleTo(window_)) {
            b->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

// Keys on a menu button: Space presses it as usual, Enter presses it, the arrows move along
// the row, Tab leaves it; everything else is swallowed.
bool KeyboardKit::MenuKey(int index, QKeyEvent* key) {
    const int k = key->key();
    // Tab and Backtab go on to Qt's focus chain, and a plain Space reaches the button, which
    // presses itself.
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return false;
    if (k == Qt::Key_Space && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Enter clicks the button only on the press; its release, like every other key, is swallowed
    // by the true below.
    if (key->type() == QEvent::KeyPress) {
        if (IsEnterKey(k)) {
            if (QPushButton* b = MenuChoice(index); b && b->isEnabled()) b->click();
        } else if (k == Qt::Key_Right || k == Qt::Key_Down) {
            MoveAlongRow(index, +1);
        } else if (k == Qt::Key_Left || k == Qt::Key_Up) {
            MoveAlongRow(index, -1);
        }
    }
    return true;
}

bool KeyboardKit::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i] != watched) continue;
        const int index = int(i);
        if (type == QEvent::FocusIn) {
            HighlightMenuChoice(LastMenuChoice(), index);
            // A button's prompt is set on each focus gain, so a change made through SetMenuPrompt
            // shows on the next one.
            SetPrompt(menuPrompts_[i]);
        } else if (type == QEvent::FocusOut) {
            ResetMenuChoices(LastMenuChoice());
        } else if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            return MenuKey(index, static_cast<QKeyEvent*>(event));
        } else if (type == QEvent::ShortcutOverride) {
            // Keep letters from reaching window shortcuts; menu accelerators (Alt+) still work.
            auto* key = static_cast<QKeyEvent*>(event);
            if (!(key->modifiers() & Qt::AltModifier) && !key->text().isEmpty()) {
                // Accepting the override makes the key arrive at the button as an ordinary key
                // press, where MenuKey swallows it.
                event->accept();
                return true;
            }
        }
        return false;
    }
    QObject* fieldKey = watched;
    if (!fields_.count(fieldKey) && watched->parent() && fields_.count(watched->parent()))
        fieldKey = watched->parent(); // the line edit of an editable combo box
    auto it = fields_.find(fieldKey);
    if (it == fields_.end()) return false;
    // fieldKey == watched limits focus handling to the field itself, so focus reaching a combo
    // box's inner line edit does not repeat it.
    if (type == QEvent::FocusIn && fieldKey == watched) {
        SetPrompt(it->second.prompt);
        if (it->second.infoLabel >= 0) {
            // The highest info-label index present is passed as the last one to reset, or 0 when
            // there are no labels.
            const int last = infoLabels_.empty() ? 0 : infoLabels_.rbegin()->first;
            HighlightInfoLabel(last, it->second.infoLabel);
        }
        SelectAllText(static_cast<QWidget*>(watched));
    } else if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(key->key())) {
            // A combo box with its list open takes Enter itself.
            if (auto* combo = qobject_cast<QComboBox*>(static_cast<QWidget*>(fieldKey));
                combo && combo->view() && combo->view()->isVisible())
                return false;
            // Enter is reported against the outer field and then consumed, so the field itself
            // never sees it.
            emit EnterInField(static_cast<QWidget*>(fieldKey));
            return true;
        }
    }
    return false;
}

void CenterForm(QWidget* window) {
    if (!window || window->isMaximized()) return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect s = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // frameGeometry includes the title bar: an 800 by 600 frame on a 1920 by 1040 area at 0,0
    // moves to 560, 220.
    window->move(s.left() + s.width() / 2 - frame.width() / 2,
                 s.top() + s.height() / 2 - frame.height() / 2);
}

void ShowBusy(PromptService& prompts) {
    prompts.SetBusy(true);
    // processEvents lets the busy state show before the caller's work holds the event loop.
    QCoreApplication::processEvents();
}

void ShowReady(PromptService& prompts) {
    prompts.SetBusy(false);
    QCoreApplication::processEvents();
}

void ResetMenuChoices(QWidget* window, int last) {
    if (auto* kit = KeyboardKit::Of(window)) kit->ResetMenuChoices(last);
}

void HighlightMenuChoice(QWidget* window, int last, int index) {
    if (auto* kit = KeyboardKit::Of(window)) kit->HighlightMenuChoice(last, index);
}

void ResetInfoLabels(QWidget* window, int last) {
    if (auto* kit = KeyboardKit::Of(window)) kit->ResetInfoLabels(last);
}

void HighlightInfoLabel(QWidget* window, int last, int index) {
    if (auto* kit = KeyboardKit::Of(window)) kit->HighlightInfoLabel(last, index);
}

void SelectAllText(QWidget* control) {
    // The first matching type wins; a control of any other type is left as it is.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) spin->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(control)) text->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->selectAll();
}

// Works on whichever widget has focus; with no focused widget the call does nothing.
void SelectAllText() { SelectAllText(QApplication::focusWidget()); }

void ShowReportFile(QWidget* control, const ProgramState& state) {
    const QString text = ReadReportFile(state);
    // The report text goes to the first of these control types that matches; any other control
    // gets nothing.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control)) rich->setPlainText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
}
