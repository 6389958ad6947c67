/*
 * Shows a VerifySession as a dialog with a current-question box and a previous-question frame. The
 * current box takes keys through an event filter; the previous frame shows the last item typed.
 * Each key goes to OnKey, which feeds the session and refreshes both frames with UpdateDisplay.
 * When a pass ends, EndOfPass either announces the correction pass or calls FinishVerification and
 * closes. The session is built from the current client's Answers and SectionEnd before any widget,
 * so the constructor's first UpdateDisplay already has an item.
 */
#include "answersheet/frmVerify.h"

#include "shell/CommonRules.h"
#include "shell/KeyboardKit.h"
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kEntryPrompt = QStringLiteral("Enter response data from answer sheet. ") +
                             QStringLiteral("Press Backspace for previous question.");
const QString kCancelPrompt = QStringLiteral("Press Enter to Cancel Data Verification ") +
                              QStringLiteral("and return to Main Menu");

QString QuestionLabel(int item) {
    return QStringLiteral("Question #%1").arg(item);
}

// A frame with the label and the one-character box of one question: "fr", "lbl" and "txt"
// followed by `name`.
QGroupBox* QuestionFrame(QWidget* parent, const char* caption, const char* name, QLabel*& label,
                         QLineEdit*& box) {
    // Label and box go back through the reference parameters so the caller keeps pointers to them.
    auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
    frame->setObjectName(QStringLiteral("fr") + QLatin1String(name));
    auto* layout = new QVBoxLayout(frame);
    label = new QLabel(frame);
    label->setObjectName(QStringLiteral("lbl") + QLatin1String(name));
    box = new QLineEdit(frame);
    box->setObjectName(QStringLiteral("txt") + QLatin1String(name));
    box->setFixedWidth(Twips::ToPixels(600));
    box->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    layout->addWidget(box, 0, Qt::AlignHCenter);
    return frame;
}
} // namespace

frmVerify::frmVerify(ProgramState& state, PromptService& prompts, QWidget* parent)
    : QDialog(parent), state_(state), prompts_(prompts),
      session_(state.Current().Get(Field::Answers), state.SectionEnd) {
    setObjectName(QStringLiteral("frmVerify"));
    setWindowTitle(QStringLiteral("Test Data Input Verification"));
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    auto* frAll = new QGroupBox(QStringLiteral("Data Verification"), this);
    frAll->setObjectName(QStringLiteral("frAll"));
    auto* inner = new QHBoxLayout(frAll);
    inner->setSpacing(Twips::ToPixels(400));
    inner->setContentsMargins(Twips::ToPixels(400), Twips::ToPixels(300), Twips::ToPixels(400),
                              Twips::ToPixels(300));

    auto* frCurrent =
        QuestionFrame(frAll, "Current Question", "CurQuestion", lblCurQuestion_, txtCurQuestion_);
    // One character at most; OnKey sets it and the key release clears it.
    txtCurQuestion_->setMaxLength(1);
    // The filter takes each key before the line edit does, so the edit never inserts text itself.
    txtCurQuestion_->installEventFilter(this);
    frPrevious_ = QuestionFrame(frAll, "Previous Question", "PrevQuestion", lblPrevQuestion_,
                                txtPrevQuestion_);
    // The previous box is display-only and never takes focus.
    txtPrevQuestion_->setReadOnly(true);
    txtPrevQuestion_->setFocusPolicy(Qt::NoFocus);
    // The frame keeps its place while hidden, so the current question never jumps.
    QSizePolicy keep = frPrevious_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    frPrevious_->setSizePolicy(keep);

    inner->addWidget(frPrevious_);
    inner->addWidget(frCurrent);
    outer->addWidget(frAll, 0, Qt::AlignHCenter);

    kit_ = new KeyboardKit(this);
    kit_->MsgPanel()->setObjectName(QStringLiteral("pnlMessage"));
    QFrame* cancelPanel = kit_->AddMenuChoice(0, QStringLiteral("Cancel"), kCancelPrompt);
    QPushButton* cancel = kit_->MenuChoice(0);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancelPanel->setMinimumWidth(Twips::ToPixels(1800));
    // Cancel only rejects; nothing is written by this window.
    connect(kit_, &KeyboardKit::MenuChoiceClicked, this, [this](int) { reject(); });
    outer->addWidget(cancelPanel, 0, Qt::AlignHCenter);
    outer->addWidget(kit_->MsgPanel());
    setTabOrder(txtCurQuestion_, cancel);

    kit_->SetPrompt(kEntryPrompt);
    // Shows item 1 with the previous frame hidden, as PreviousItem is 0 at the first position.
    UpdateDisplay();
}

void frmVerify::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centring, menu reset and focus happen on the first show only.
    if (!firstShow_) return;
    firstShow_ = false;
    CenterForm(this);
    kit_->ResetMenuChoices(kit_->LastMenuChoice());
    activateWindow();
    txtCurQuestion_->setFocus(Qt::OtherFocusReason);
}

void frmVerify::UpdateDisplay() {
    const int previousItem = session_.PreviousItem();
    // PreviousItem is 0 at the first position of either pass and once finished, so the frame hides
    // there while keeping its space.
    frPrevious_->setVisible(previousItem != 0);
    if (previousItem != 0) {
        lblPrevQuestion_->setText(QuestionLabel(previousItem));
        txtPrevQuestion_->setText(QString(session_.TypedAnswer(previousItem)));
    } else {
        lblPrevQuestion_->clear();
        txtPrevQuestion_->clear();
    }
    // Once finished, CurrentItem is 0 and the last label is left as it was.
    if (session_.CurrentItem() != 0)
        lblCurQuestion_->setText(QuestionLabel(session_.CurrentItem()));
}

bool frmVerify::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtCurQuestion_) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab and Backtab pass on so focus can move to Cancel; every other key press is taken by
        // OnKey and never reaches the line edit.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
        OnKey(key);
        return true;
    }
    case QEvent::KeyRelease:
        // Clearing on release means the digit set in OnKey shows only while the key is held.
        txtCurQuestion_->clear();
        return true;
    case QEvent::FocusIn:
        // Each focus-in puts the entry prompt back in the message panel.
        kit_->SetPrompt(kEntryPrompt);
        return false;
    default:
        return false;
    }
}

void frmVerify::OnKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace) {
        // A refused Backspace beeps; the display is refreshed either way.
        if (!session_.Backspace()) prompts_.Beep();
        UpdateDisplay();
        return;
    }
    // Every character the event carries, in order, so none is lost; keys without a
    // character (Shift, arrows) do nothing.
    for (QChar c : event->text()) {
        // Characters past the end of the session are dropped, e.g. when one event carries more
        // characters than items remain.
        if (session_.Finished()) break;
        const VerifySession::Result result = session_.Type(c);
        if (result == VerifySession::Result::Refused) {
            prompts_.Beep();
            continue;
        }
        // The accepted character shows in the box before the display moves on to the next item.
        txtCurQuestion_->setText(QString(c));
        UpdateDisplay();
        // Any result other than Next ends a pass; after CorrectionsNeeded the loop goes on, so the
        // remaining characters of the event go to the correction list.
        if (result != VerifySession::Result::Next) EndOfPass(result);
    }
}

void frmVerify::EndOfPass(VerifySession::Result result) {
    using namespace VerifyMessages;
    if (result == VerifySession::Result::CorrectionsNeeded) {
        // The message comes first, then the display shows item 1 of the correction list and the
        // box is emptied for it.
        prompts_.Show(CorrectionsTitle, CorrectionsText, PromptService::Icon::Information);
        UpdateDisplay();
        txtCurQuestion_->clear();
        txtCurQuestion_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The window closes as accepted whatever FinishVerification returns; the messages and any
    // write happen inside it.
    FinishVerification(state_, prompts_, session_);
    QDialog::accept();
}
