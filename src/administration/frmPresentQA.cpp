/*
 * Shows the test one screen at a time: an instructions box, or a question box above up to five
 * choice buttons, with a prompt panel below. The window only displays and routes input. A
 * Presentation object owns the flow, calling back ShowInstructions, ShowItem, SetPrompt, GiveFocus
 * and Close, and receiving answers, dismissals, focus changes and F10 commands. One event filter
 * on the window, both text boxes and every choice button takes keys before the controls do. It
 * also turns focus events into a single reported focus that drives the question box colours, the
 * bold choice and the panel highlight.
 */
#include "administration/frmPresentQA.h"

#include "administration/PresentationTexts.h"
#include "shell/KeyboardKit.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The index of the fifth and last choice row.
constexpr int kLastRow = kMaxChoices - 1;

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Sets the largest pixel size up to `largest` at which the whole text shows without
// scrolling, so nothing is ever cut off.
void FitText(QTextEdit* box, int largest) {
    // Each trial sets the document font, wraps the text to the viewport width and compares the
    // laid-out height with the viewport height.
    auto fits = [box](int px) {
        QFont f = box->font();
        f.setPixelSize(px);
        box->document()->setDefaultFont(f);
        box->document()->setTextWidth(box->viewport()->width());
        return box->document()->size().height() <= box->viewport()->height();
    };
    // A binary search for the largest fitting size, with 8 as the floor even when nothing fits.
    // For largest 40 it tries 24, then 32 or 16; rounding mid up lets lo = mid always make
    // progress.
    int lo = 8, hi = std::max(lo, largest);
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid - 1;
    }
    QFont f = box->font();
    f.setPixelSize(lo);
    box->setFont(f);
    box->document()->setDefaultFont(f);
}

void SetPixelSize(QWidget* w, int px) {
    QFont f = w->font();
    // Skips setting a font equal to the current one.
    if (f.pixelSize() == px) return;
    f.setPixelSize(px);
    w->setFont(f);
}

} // namespace

frmPresentQA::frmPresentQA(ProgramState& state, PromptService& prompts, AudioPlayer& player,
                           std::vector<BankItem> items, const QString& language, std::optional<TestProgress> resume,
                           QWidget* parent)
    : QDialog(parent), state_(state), language_(language),
      resume_(std::move(resume)), kit_(new KeyboardKit(this)) {
    setObjectName(QStringLiteral("frmPresentQA"));
    setWindowTitle(QStringLiteral("Question Presentation"));
    resize(1024, 768);
    setMinimumSize(640, 480);

    auto* outer = new QVBoxLayout(this);
    fraInstructions_ = new QGroupBox(QStringLiteral("Instructions"), this);
    fraInstructions_->setObjectName(QStringLiteral("fraInstructions"));
    txtInstructions_ = new QTextEdit(fraInstructions_);
    txtInstructions_->setObjectName(QStringLiteral("txtInstructions"));
    txtInstructions_->setReadOnly(true);
    txtInstructions_->setLineWrapMode(QTextEdit::WidgetWidth);
    txtInstructions_->setAcceptRichText(false);
    txtInstructions_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtInstructions_->setFocusPolicy(Qt::StrongFocus);
    (new QVBoxLayout(fraInstructions_))->addWidget(txtInstructions_);

    frQandA_ = new QWidget(this);
    frQandA_->setObjectName(QStringLiteral("frQandA"));
    auto* qa = new QVBoxLayout(frQandA_);
    qa->setContentsMargins(0, 0, 0, 0);
    fraQuestions_ = new QGroupBox(QStringLiteral("Question"), frQandA_);
    fraQuestions_->setObjectName(QStringLiteral("fraQuestions"));
    txtQuestion_ = new QTextEdit(fraQuestions_);
    txtQuestion_->setObjectName(QStringLiteral("txtQuestion"));
    txtQuestion_->setReadOnly(true);
    txtQuestion_->setAcceptRichText(false);
    txtQuestion_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtQuestion_->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    txtQuestion_->setAutoFillBackground(true);
    (new QVBoxLayout(fraQuestions_))->addWidget(txtQuestion_);
    fraAnswer_ = new QGroupBox(QStringLiteral("Choose Answer"), frQandA_);
    fraAnswer_->setObjectName(QStringLiteral("fraAnswer"));
    auto* rows = new QVBoxLayout(fraAnswer_);
    for (int i = 0; i <= kLastRow; ++i) {
        // Each row's panel and button come from the kit and are looked up again by row index
        // throughout the window.
        QFrame* panel = kit_->AddMenuChoice(i, QString(), PresentationTexts::AnswerPrompt(false, true));
        QPushButton* button = kit_->MenuChoice(i);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The choice text lies over the button face; a click on it is a click on the button.
        auto* text = new QLabel(button);
        text->setObjectName(QStringLiteral("txtButtonText_%1").arg(i));
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        text->setFocusPolicy(Qt::NoFocus);
        (new QHBoxLayout(button))->addWidget(text);
        txtButtonText_[size_t(i)] = text;
        button->installEventFilter(this); // after the kit's filter, so the window sees keys first
        rows->addWidget(panel, 1);
    }
    qa->addWidget(fraQuestions_, 2);
    qa->addWidget(fraAnswer_, 5);

    outer->addWidget(fraInstructions_, 1);
    outer->addWidget(frQandA_, 1);
    outer->addWidget(kit_->MsgPanel());
    kit_->MsgPanel()->setWordWrap(true);
    installEventFilter(this); // keys that reach the window itself
    txtInstructions_->installEventFilter(this);
    txtQuestion_->installEventFilter(this);
    // A click reaches the presentation as SelectAnswer with that row, 0..4.
    connect(kit_, &KeyboardKit::MenuChoiceClicked, this, [this](int row) {
        kit_->ResetMenuChoices(kLastRow); // the chosen row's panel turns blue again
        presentation_->SelectAnswer(row);
    });
    // Tab order runs instructions, question, then the choice buttons from top to bottom.
    setTabOrder(txtInstructions_, txtQuestion_);
    setTabOrder(txtQuestion_, kit_->MenuChoice(0));
    for (int i = 0; i < kLastRow; ++i) setTabOrder(kit_->MenuChoice(i), kit_->MenuChoice(i + 1));

    // Recordings is created before the Presentation, which is given a reference to it. Load runs
    // here, but the test starts only once the window is shown.
    recordings_ = std::make_unique<Recordings>(player, prompts, state_.SoundRootPath, language_);
    presentation_ = std::make_unique<Presentation>(state_, prompts, *this, *recordings_, std::move(items), language_);
    presentation_->SetProgressPath(TestProgressFile::PathIn(state_.StationDir));
    // Starts with the item frames hidden and the question box in its unfocused colours.
    frQandA_->hide();
    PaintQuestionBox(false);
    presentation_->Load();
}

// Silences any recording still playing when the window goes away.
frmPresentQA::~frmPresentQA() { recordings_->StopRecording(); }

void frmPresentQA::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show starts the test; later shows do nothing.
    if (started_) return;
    started_ = true;
    CenterForm(this);
    // Deferred to the event loop so the window is up and laid out before focus is set and fonts
    // are fitted. A saved progress resumes; otherwise a new test starts.
    QTimer::singleShot(0, this, [this] {
        activateWindow();
        kit_->ResetMenuChoices(kLastRow);
        if (resume_) presentation_->Resume(*resume_);
        else presentation_->Activate();
        ScaleFonts();
    });
}

void frmPresentQA::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ScaleFonts();
}

// Empty, so Escape and the close button do not end the dialog; it ends through Close, which calls
// done.
void frmPresentQA::reject() {}

// Large text that grows with the window (about 1/20 of its height for the statement), shrunk
// only as far as needed for the whole text to show.
void frmPresentQA::ScaleFonts() {
    // The base size is a twentieth of the height, kept within 18..64. A 768-pixel window gives 38,
    // which makes the prompt 22, the instructions at most 30, the question at most 38 and the
    // choices at most 32.
    const int base = std::clamp(height() / 20, 18, 64);
    SetPixelSize(kit_->MsgPanel(), std::max(14, base * 6 / 10));
    // Between items the instructions are hidden; ShowInstructions fits them when they show.
    if (fraInstructions_->isVisibleTo(this)) FitText(txtInstructions_, base * 8 / 10);
    FitText(txtQuestion_, base);
    int choicePx = base * 85 / 100;
    // The choice size starts at 85% of base and only shrinks, because each label's search starts
    // from the size found for the one before. The choice that needs the smallest size therefore
    // sets it for all. Labels narrower than 10 pixels are skipped.
    for (QLabel* label : txtButtonText_) {
        if (!label->isVisibleTo(this) || label->width() < 10) continue;
        auto fits = [label](int px) {
            QFont f = label->font();
            f.setPixelSize(px);
            // Measures the wrapped text at the label's width inside a very tall rectangle, so only
            // the height decides the fit.
            return QFontMetrics(f).boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text())
                       .height() <= label->height();
        };
        // Uses the same upward-rounding search as FitText, with a floor of 10.
        int lo = 10, hi = choicePx;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (fits(mid)) lo = mid;
            else hi = mid - 1;
        }
        choicePx = lo;
    }
    for (QLabel* label : txtButtonText_) SetPixelSize(label, choicePx); // one size for all choices
}

void frmPresentQA::ShowInstructions(const QString& text) {
    txtInstructions_->clear();
    fraInstructions_->show();
    frQandA_->hide();
    layout()->activate(); // the frames' new sizes, before the text is fitted to them
    txtInstructions_->setPlainText(text);
    // Uses the same size rule as ScaleFonts, so the instructions look the same whichever call fits
    // them.
    FitText(txtInstructions_, std::clamp(height() / 20, 18, 64) * 8 / 10);
}

void frmPresentQA::ShowItemFrames(bool visible) {
    // Instructions are hidden only when the items show; hiding the items leaves the instructions
    // as they are.
    if (visible) fraInstructions_->hide();
    frQandA_->setVisible(visible);
    layout()->activate();
}

void frmPresentQA::ShowItem(const BankItem& item) {
    // The statement is shown after its item number, e.g. "12. ", and the view is scrolled back to
    // its start below.
    txtQuestion_->setPlainText(QString::number(item.id) + QStringLiteral(". ") + item.question);
    for (int i = 0; i <= kLastRow; ++i) {
        // Rows that are not offered get no text and a hidden panel, so the Backtab search in the
        // filter lands on the last offered row.
        txtButtonText_[size_t(i)]->setText(item.offered[size_t(i)] ? item.choices[size_t(i)] : QString());
        kit_->MenuPanel(i)->setVisible(item.offered[size_t(i)]);
    }
    txtQuestion_->moveCursor(QTextCursor::Start);
    ScaleFonts();
}

void frmPresentQA::SetPrompt(const QString& text) {
    kit_->SetPrompt(text);
    // The kit shows a button's own prompt as it takes the focus: keep it the one just set.
    if (reported_.kind == PresentationFocus::Row) kit_->SetMenuPrompt(reported_.row, text);
}

void frmPresentQA::SetCaption(const QString& text) { setWindowTitle(text); }

void frmPresentQA::GiveFocus(PresentationFocus focus) {
    // Maps the focus kind to its widget; None or any other kind leaves the focus where it is.
    QWidget* target = focus.kind == PresentationFocus::Instructions ? static_cast<QWidget*>(txtInstructions_)
                      : focus.kind == PresentationFocus::Question   ? static_cast<QWidget*>(txtQuestion_)
                      : focus.kind == PresentationFocus::Row        ? kit_->MenuChoice(focus.row)
                                                                    : nullptr;
    if (!target) return;
    target->setFocus(Qt::OtherFocusReason);
    // An inactive window gets no focus event now (and none for a widget that already has the
    // focus): the change is reported here, once.
    if (!(reported_ == focus)) Report(focus);
}

// reported_ holds the last focus passed on, so the same focus arriving from GiveFocus and then
// from FocusIn is handled once.
void frmPresentQA::Report(PresentationFocus focus) {
    reported_ = focus;
    PaintQuestionBox(focus.kind == PresentationFocus::Question);
    for (int i = 0; i <= kLastRow; ++i) BoldChoice(i, focus.kind == PresentationFocus::Row && focus.row == i);
    // The panel highlight follows a row focus; any other focus clears all panels.
    if (focus.kind == PresentationFocus::Row) kit_->HighlightMenuChoice(kLastRow, focus.row);
    else kit_->ResetMenuChoices(kLastRow);
    presentation_->FocusChanged(focus);
}

void frmPresentQA::Repaint() { repaint(); }

void frmPresentQA::Close() {
    recordings_->StopRecording();
    // A completed test gives Accepted and any other outcome Rejected as the dialog's result.
    QDialog::done(presentation_->Result() == Presentation::Outcome::Completed ? Accepted : Rejected);
}

void frmPresentQA::PaintQuestionBox(bool focused) {
    QPalette p = txtQuestion_->palette();
    // The focused question box is cyan with black text; otherwise it is blue with white text.
    p.setColor(QPalette::Base, focused ? QColor(0, 255, 255) : QColor(0, 0, 255));
    p.setColor(QPalette::Text, focused ? Qt::black : Qt::white);
    txtQuestion_->setPalette(p);
}

void frmPresentQA::BoldChoice(int row, bool bold) {
    QLabel* label = txtButtonText_[size_t(row)];
    QFont f = label->font();
    if (f.bold() == bold) return;
    f.setBold(bold);
    label->setFont(f);
}

// Returns the button's row 0..4, or -1 for any other object, so the filter can tell button events
// apart.
int frmPresentQA::RowOf(QObject* widget) const {
    for (int i = 0; i <= kLastRow; ++i)
        if (kit_->MenuChoice(i) == widget) return i;
    return -1;
}

// Keys the window takes before the focused control: F10 (back, or with Shift+Alt abandon).
bool frmPresentQA::WindowKey(QKeyEvent* key) {
    if (key->key() != Qt::Key_F10) return false;
    // Only the press acts, but the release is swallowed too, so F10 never reaches a control.
    // Shift+Alt+F10 abandons; F10 alone or with any other modifiers goes back one item.
    if (key->type() == QEvent::KeyPress) {
        const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::AltModifier);
        if (mods == (Qt::ShiftModifier | Qt::AltModifier)) presentation_->Abandon();
        else presentation_->PreviousItem();
    }
    return true;
}

bool frmPresentQA::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    const int row = RowOf(watched);
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting F10's shortcut override makes it arrive here as a key press instead of
        // triggering a shortcut.
        if (type == QEvent::ShortcutOverride) {
            if (key->key() == Qt::Key_F10) {
                event->accept();
                return true;
            }
            return false;
        }
        if (WindowKey(key)) return true;
        // Keys sent to the window itself go on to the dialog once F10 has been dealt with.
        if (watched == this) return false;
        // Key releases are swallowed for the two text boxes and passed on for the buttons.
        if (type != QEvent::KeyPress) return watched == txtInstructions_ || watched == txtQuestion_;
        if (watched == txtInstructions_) {
            // Enter or Tab leaves the instructions; every other key, including scrolling, is
            // swallowed.
            if (IsEnter(key->key()) || key->key() == Qt::Key_Tab) presentation_->InstructionsDismissed();
            return true; // other keys do nothing
        }
        if (watched == txtQuestion_) {
            // Down and Tab go to the first choice, and Backtab goes to the last visible one; e.g.
            // an item with three choices sends Backtab to row 2.
            if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Tab) {
                kit_->MenuChoice(0)->setFocus(Qt::TabFocusReason);
            } else if (key->key() == Qt::Key_Backtab) {
                for (int i = kLastRow; i >= 0; --i)
                    if (kit_->MenuPanel(i)->isVisibleTo(this)) {
                        kit_->MenuChoice(i)->setFocus(Qt::BacktabFocusReason);
                        break;
                    }
            }
            return true; // the question box takes no other key
        }
        // Up from the first choice climbs back to the question. Other keys on the buttons are
        // passed on to the kit and the button.
        if (row == 0 && key->key() == Qt::Key_Up) {
            txtQuestion_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }
    if (type == QEvent::FocusIn) {
        PresentationFocus focus;
        if (watched == txtInstructions_) focus = {PresentationFocus::Instructions};
        else if (watched == txtQuestion_) focus = {PresentationFocus::Question};
        else if (row >= 0) focus = PresentationFocus::OnRow(row);
        // A new focus is reported; a repeated row focus only reapplies that row's highlight.
        if (focus.kind != PresentationFocus::None && !(focus == reported_)) Report(focus);
        else if (focus.kind == PresentationFocus::Row) kit_->HighlightMenuChoice(kLastRow, row);
    } else if (type == QEvent::FocusOut) {
        // Losing focus drops the cyan colour or the bold at once, before the next FocusIn reports
        // where the focus went.
        if (watched == txtQuestion_) PaintQuestionBox(false);
        else if (row >= 0) BoldChoice(row, false);
    }
    // Focus events are passed on, so the widgets still handle them.
    return false;
}
